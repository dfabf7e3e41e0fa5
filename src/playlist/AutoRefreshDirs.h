// The autorefresh directory list: directory trees whose songs the player rescans on a timer. The
// list belongs to the playlist (it is stored in the playlist file).
//
// Invariants: sorted by code point, no directory twice, none inside a listed directory whose
// subdirectories are included. Directories are absolute paths without a trailing "/" (the root
// is "/"), compared exactly.
#pragma once

#include <QString>
#include <vector>

struct AutoRefreshDirs {
    std::vector<QString> RefreshDir;   // sorted by code point
    std::vector<bool> RefreshSubdirs;  // per directory: subdirectories included
    int RefreshMinutes = 0;            // rescan interval; 0 = no timer
    bool AutoRefreshSetupOpen = false; // the autorefresh setup window is open (playlists do not load)

    int RefreshDirCount() const { return static_cast<int>(RefreshDir.size()); }
    static constexpr int MaxDirs = 32766;

    void Clear();
    // Merges a directory read from a playlist file: dropped when a listed directory with its
    // subdirectories covers it or when it adds nothing to an equal one; an equal directory without
    // subdirectories is replaced when `subdirs` is set, and with `subdirs` every listed directory
    // inside `dir` goes. Inserted before the first directory that sorts after it.
    void MergeFromFile(const QString& dir, bool subdirs);

    // `inner` lies inside `outer` (below it, not equal to it).
    static bool LiesInside(QStringView inner, QStringView outer);
    // Code-point order (UTF-16 order differs for characters beyond the basic plane).
    static bool SortsBefore(QStringView a, QStringView b);
};
