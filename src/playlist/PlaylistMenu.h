// The playlist menu (also the playlist's popup menu) and the current-song submenu: playing the
// chosen row, finding rows, selecting, and showing a file in the file manager. Removing and
// copying are PlaylistRemoval's and PlaylistCopy's.
#pragma once

#include <QString>

class Player;

class PlaylistMenu {
public:
    explicit PlaylistMenu(Player& player) : p_(player) {}

    void mPMenu_Click(int index);
    void mUMenu_Click(int index);

    // Selects the current song, or the queued one when the current song is already the selected row.
    void FindCurrent();
    // Asks for a text to find, then finds it.
    void Find();
    // Selects the next row, after the focus row and wrapping to the top, whose text holds FindText.
    void FindNext();
    void SelectRandom();
    void GoToDirectory();
    void InvertSelection();
    // Shows the focus row's file in the file manager (in kiosk mode the previous-tracks list instead).
    void OpenInFileManager();

    // The entry of the song that plays (found by its path), 0 when there is none.
    int CurrentSongEntry() const;

    QString FindText; // the last search text

private:
    bool AskFindText();

    Player& p_;
};
