// Removing the selected rows from the playlist, with or without the subtrees of selected headers,
// and removing songs together with their files (to the trash).
#pragma once

class Player;

class PlaylistRemoval {
public:
    explicit PlaylistRemoval(Player& player) : p_(player) {}

    // Removes the selected songs and text entries; without `songsOnly` also the selected headers
    // with everything indented below them.
    void RemoveSelected(bool songsOnly);
    // Removes every entry of the selected songs' files and, after a confirmation, moves the files to
    // the trash. Only while DeleteFiles is on.
    void RemoveAndDelete();

private:
    Player& p_;
};
