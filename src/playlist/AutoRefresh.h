// Autorefresh: rescanning the directory trees of the autorefresh list into the playlist. The entries
// it makes carry the refresh tag; they follow the entries the user added and are never saved.
#pragma once

#include "playlist/DirectoryScan.h"

#include <vector>

class Player;

struct AutoRefreshOptions {
    bool noSelect = false;      // leave the selection where it is
    bool force = false;         // wait for a running operation instead of giving up
    bool listUntouched = false; // part of a bigger operation (loading): no selection, no AutoStart
};

class AutoRefresh {
public:
    explicit AutoRefresh(Player& player) : p_(player) {}

    // Scans the listed directories again and puts the result in place of the entries autorefresh
    // made before, after the entries the user added. A scan that finds what the playlist already
    // holds changes nothing (rows, marks and the current entry stay). Without listed directories a
    // forced run only drops stale tagged entries. The window keeps answering while it runs; the
    // caption counts the songs found.
    void xAutoRefreshNow(AutoRefreshOptions options = {});

    // Removes the entries autorefresh made or, with `removeOrdinary`, all the others. The current
    // entry and the queue follow their entries; a removed queued entry empties the queue.
    void RemoveByTag(bool removeOrdinary);

    // Tools items 0..3: perform autorefresh, remove autorefresh songs, remove non-refresh songs,
    // autorefresh setup. Nothing happens while the player is busy or working.
    void ToolsClick(int index);

    // The Tools items that act on autorefresh entries (mTMenu(0..2)) and the tray's "Perform
    // autorefresh" (mIMenu(15)) are shown only while directories are listed; "/NOAUTOREFRESH" keeps
    // the Tools items hidden. With "/NOAUTOSETUP" the separator mTMenu(4) follows the same rule.
    void ShowAutoRefreshItems();

    int LastAutoRefreshTime = 0; // end of the last scan, hundredths of a second since midnight

private:
    // Puts `scanned` in place of the tagged entries; false when it equals them already.
    bool Replace(DirectoryScan::Entries& scanned);
    // The current entry and the queued entry after the entries marked in `removed` leave (a
    // removed queued entry empties the queue).
    void FollowCurrent(const std::vector<bool>& removed);
    void FollowQueue(const std::vector<bool>& removed);

    Player& p_;
    bool running_ = false; // a scan runs; a refresh asked for from inside its event pumps is dropped
};
