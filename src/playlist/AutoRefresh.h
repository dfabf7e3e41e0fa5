// Autorefresh: rescanning the directory trees of the autorefresh list into the playlist.
#pragma once

class Player;

class AutoRefresh {
public:
    explicit AutoRefresh(Player& player) : p_(player) {}

    // Rescans the autorefresh directories: `noSelect` keeps the selection, `force` waits for a
    // running operation instead of giving up, `listUntouched` leaves the list view to the caller.
    void xAutoRefreshNow(bool noSelect = false, bool force = false, bool listUntouched = false);

    int LastAutoRefreshTime = 0; // hundredths of a second since midnight

private:
    Player& p_;
};
