// Autorefresh: rescanning the directory trees of the autorefresh list into the playlist.
#pragma once

class Player;

struct AutoRefreshOptions {
    bool noSelect = false;      // leave the selection where it is
    bool force = false;         // wait for a running scan instead of giving up
    bool listUntouched = false; // the caller rebuilds the list view: no rows touched, no AutoStart
};

class AutoRefresh {
public:
    explicit AutoRefresh(Player& player) : p_(player) {}

    // Drops the entries autorefresh made and scans the listed directories again. (The scan comes
    // with the autorefresh window; until then this does nothing.)
    void xAutoRefreshNow(AutoRefreshOptions options = {});

    // The Tools items that act on autorefresh entries (mTMenu(0..2)) and the tray's "Perform
    // autorefresh" (mIMenu(15)) are shown only while directories are listed; "/NOAUTOREFRESH" keeps
    // the Tools items hidden. With "/NOAUTOSETUP" the separator mTMenu(4) follows the same rule.
    void ShowAutoRefreshItems();

    int LastAutoRefreshTime = 0; // end of the last scan, hundredths of a second since midnight

private:
    Player& p_;
};
