/*
 * Keeps two parallel lists in step, the paths in paths_ and the file names in rows_, so a row
 * number in the drop-down is also an index into paths_. AddToHistory changes both together and
 * selects the new row; HistoryGo goes from ListIndex back to a playlist entry by path.
 */
#include "playlist/History.h"

#include "core/Player.h"

#include <algorithm>

void History::AddToHistory() {
    const Playlist& list = p_.playlist;
    const int entry = list.CurrentEntry;
    if (entry < 0 || entry >= list.EntryCount()) return;
    const QString name = SongControl::EntryFileName(list.EntryRecord(entry));
    const QString path = list.Path(entry);
    p_.songControl.ShowMiniDisplay(name, true);

    const auto it = std::find(paths_.begin(), paths_.end(), path);
    if (it != paths_.end()) {
        // Played again: the song moves to the end.
        const int i = static_cast<int>(it - paths_.begin());
        paths_.erase(it);
        rows_.removeRows(i, 1);
    } else if (HistoryCount() == MaxSongs) {
        // With 64 songs held, the oldest goes first, so the count stays at 64.
        paths_.erase(paths_.begin());
        rows_.removeRows(0, 1);
    }
    paths_.push_back(path);
    const int row = rows_.rowCount();
    rows_.insertRows(row, 1);
    rows_.setData(rows_.index(row), name);
    ListIndex = row;
}

void History::HistoryGo() {
    Playlist& list = p_.playlist;
    if (list.EntryCount() == 0 || ListIndex < 0 || ListIndex >= HistoryCount()) return;
    const int e = list.FindEntry(paths_[ListIndex], p_.play.SongPath);
    // FindEntry gives 0 for no match, so a match at entry 0 selects nothing either.
    if (e != 0 && e < list.EntryCount() && list.EntryCount() > 1) {
        list.SelectEntry(list.EntryCount() - 1, true);
        list.SelectEntry(e, false);
    }
}

void History::HistoryMark() {
    const auto it = std::find(paths_.begin(), paths_.end(), p_.play.SongPath);
    if (it != paths_.end()) ListIndex = static_cast<int>(it - paths_.begin());
}
