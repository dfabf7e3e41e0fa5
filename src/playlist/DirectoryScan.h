// The directory scan: a folder becomes a header with its admitted files below it and, recursively,
// its subfolders' headers with theirs. A CD drive ("D:") is a virtual folder of its tracks.
#pragma once

#include <QString>
#include <memory>
#include <set>
#include <utility>
#include <vector>

class Player;

class DirectoryScan {
public:
    explicit DirectoryScan(Player& player);
    ~DirectoryScan();

    // Appends `dir` (no trailing "/"; "D:" for a CD drive) as a header at `depth`, its songs sorted
    // by name and then, with `recurse`, its subfolders sorted by name. The header shows the whole
    // path with `fullName`, else the folder's name; `tag` 1 marks autorefresh entries. With
    // `listUntouched` the caller holds a Playlist::ListUntouched and shows the new rows itself (after
    // pruning). Sets Refreshing; the caller clears it when its whole operation is done.
    void AddDirectory(const QString& dir, int depth, bool fullName, int tag, bool recurse,
                      bool listUntouched);

    // Entries a scan made without touching the playlist, in playlist order.
    struct Entries {
        std::vector<QString> records;
        std::vector<QString> texts;
        int room = 0;  // entries the playlist can still take; the scan stops there
        int songs = 0; // songs among them
    };
    // Scans like AddDirectory (a full-name header at depth 0) but appends to `out`, leaving the
    // playlist alone: autorefresh compares the result with the entries it replaces. A folder whose
    // times are what they were when an earlier ScanInto read it is not read again.
    void ScanInto(const QString& dir, int tag, bool recurse, Entries& out);
    // The refresh is over: folders its scans did not reach are forgotten.
    void EndRefresh();

    // True for the virtual folder of a CD drive: a drive letter and a colon.
    static bool IsCdDriveFolder(const QString& dir);

private:
    using FolderId = std::pair<unsigned long long, unsigned long long>; // device, inode
    void Add(const QString& dir, int depth, bool fullName, int tag, bool recurse,
             std::set<FolderId>& ancestors);
    // Lets events run and shows the songs found so far (`pendingSongs` of them not added yet).
    void PumpNow(int pendingSongs = 0);
    // Appends one entry to the playlist or to the entries of ScanInto; false when full.
    bool Emit(const QString& record, const QString& text);
    bool Full() const;

    class FolderCache;

    Player& p_;
    std::unique_ptr<FolderCache> cache_;
    int sincePump_ = 0;
    Entries* into_ = nullptr; // where ScanInto collects, else the playlist
    int songsFound_ = 0;      // songs AddDirectory added so far, shown while it runs
};
