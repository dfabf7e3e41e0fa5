// Drag and drop: files and folders dropped from other programs onto the window, the playlist or a
// strip label; the popup that asks what to do with the entries of a drop; entries dragged out of
// the playlist to other programs (as files) and onto the strip labels (played or queued).
#pragma once

#include <QString>
#include <QStringList>

class Player;

class DragDrop {
public:
    explicit DragDrop(Player& player) : p_(player) {}

    // A drag moves over the window or the playlist. `ask`: its drop offers the popup mPP. (A drop
    // carries no mouse button here; the window asks when the Alt key is held, as file managers do.)
    void OLEDragOver(bool ask) { RightDrag = ask; }
    // Files dropped on the window or the playlist (absolute paths, in the order given). One playlist
    // file replaces the playlist after the current one was saved to the default playlist; folders
    // become header trees, songs go below a header of the first file's folder. Ignored while the
    // player works or is busy, and while a drag out of the playlist runs (its entries are in the
    // list already).
    void OLEDragDrop(const QStringList& files);
    // Files dropped on eLabel(index) (1 play, 2 pause, 3 stop, 4 next, 5 end song, 9 the title), or
    // with `fromList` the entries of a drag out of the playlist: the first song added (or the focus
    // row) plays (1, 9), or is queued (4) and the current song ends (5).
    void eLabel_OLEDragDrop(int index, const QStringList& files, bool fromList);
    // Songs and folders named on the command line: added as a drop adds them, without starting
    // playback; the first song added becomes the current entry (the one playback starts with).
    void AddNamed(const QStringList& files);
    // Songs and folders handed to the running player by another program: added as a drop adds them,
    // and the first song added plays at once, as after a drop on the play button. False when the
    // drop was ignored (the player works or is busy).
    bool PlayNamed(const QStringList& files);
    // The popup after an asking drop: 0 insert only, 1 mark, 3 play, 4 end song and play, 6 play next.
    void mPPMenu_Click(int index);
    // A drag out of the playlist starts: the files it carries (the selected songs, or else the
    // folders of the selected headers). Nothing while the player works, is busy or is locked; then
    // no drag starts (DragFromList stays clear).
    QStringList lPlayList_OLEStartDrag();
    // The drag out of the playlist has ended (dropped or cancelled).
    void lPlayList_OLECompleteDrag();

    bool RightDrag = false;    // the drag over the window asks what to do with its entries
    bool DragFromList = false; // a drag out of the playlist is running
    int DropPosition = 0;      // first entry of the last drop that offered the popup

    // Dropped files between two looks at the window (and updates of the progress in the caption).
    static constexpr int FilesPerPump = 64;

private:
    // Adds what `files` name and returns the first new index (EntryCount when nothing was added),
    // or -1 when the drop was ignored. `replaced`: a dropped playlist replaced the playlist (the
    // first new index is then 0).
    int AddDropped(const QStringList& files, bool& replaced, bool autoStart = true);
    void AddDroppedFiles(const QStringList& files);
    // True when the playlist file replaced the playlist.
    bool ReplaceByPlaylist(const QString& file);
    // The first entry at or after `index` that is not a header; EntryCount when none.
    int FirstNonHeader(int index) const;
    // Plays entry i now (1, 9, "Play item(s)") or queues it, ending the current song with `endSong`.
    void PlayNow(int i);
    void Queue(int i, bool endSong);

    Player& p_;
};
