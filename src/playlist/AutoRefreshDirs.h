// The autorefresh directory list: directory trees whose songs the player rescans on a timer.
#pragma once

#include <QString>
#include <vector>

struct AutoRefreshDirs {
    std::vector<QString> RefreshDir;  // sorted by code point
    std::vector<bool> RefreshSubdirs; // per directory: subdirectories included
    int RefreshMinutes = 0;           // rescan interval; 0 = no timer

    int RefreshDirCount() const { return static_cast<int>(RefreshDir.size()); }
    static constexpr int MaxDirs = 32766;
};
