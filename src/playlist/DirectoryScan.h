// The directory scan: a folder becomes a header with its admitted files below it and, recursively,
// its subfolders' headers with theirs. A CD drive ("D:") is a virtual folder of its tracks.
#pragma once

#include <QString>
#include <set>
#include <utility>

class Player;

class DirectoryScan {
public:
    explicit DirectoryScan(Player& player) : p_(player) {}

    // Appends `dir` (no trailing "/"; "D:" for a CD drive) as a header at `depth`, its songs sorted
    // by name and then, with `recurse`, its subfolders sorted by name. The header shows the whole
    // path with `fullName`, else the folder's name; `tag` 1 marks autorefresh entries. With
    // `listUntouched` the caller holds a Playlist::ListUntouched and shows the new rows itself (after
    // pruning). Sets Refreshing; the caller clears it when its whole operation is done.
    void AddDirectory(const QString& dir, int depth, bool fullName, int tag, bool recurse,
                      bool listUntouched);

    // True for the virtual folder of a CD drive: a drive letter and a colon.
    static bool IsCdDriveFolder(const QString& dir);

private:
    using FolderId = std::pair<unsigned long long, unsigned long long>; // device, inode
    void Add(const QString& dir, int depth, bool fullName, int tag, bool recurse,
             std::set<FolderId>& ancestors);
    void PumpNow();

    Player& p_;
    int sincePump_ = 0;
};
