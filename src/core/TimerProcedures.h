// The periodic procedures of the main window and their re-entry flags.
#pragma once

#include <QString>

class Player;

class TimerProcedures {
public:
    explicit TimerProcedures(Player& player) : p_(player) {}

    // The 1-second clock: runs the playback clock unless its previous tick still runs.
    void ClockTimerProc();

    bool InClockTick = false; // the playback clock is running

private:
    Player& p_;
};
