// The periodic procedures of the main window and their re-entry flags. A tick that arrives while
// the previous one still runs (inside a wait that lets events run) is skipped, not queued.
#pragma once

class Player;

class TimerProcedures {
public:
    explicit TimerProcedures(Player& player) : p_(player) {}

    // The 1-second clock: runs the playback clock unless its previous tick still runs.
    void ClockTimerProc();

    bool InClockTick = false;      // ClockTimerProc is running
    bool InCountdownTick = false;  // the shutdown countdown's tick is running
    bool InTimerClockTick = false; // the timer dialog's clock tick is running

private:
    Player& p_;
};
