// The periodic procedures of the main window and their re-entry flags. A tick that arrives while
// the previous one still runs (inside a wait that lets events run) is skipped, not queued.
#pragma once

class Player;

class TimerProcedures {
public:
    explicit TimerProcedures(Player& player) : p_(player) {}

    // The 1-second clock: runs the playback clock unless its previous tick still runs.
    void ClockTimerProc();
    // The engine's report that a song has been played to its end: an extra tick of the clock for
    // that song, under the same rule (dropped while a tick runs; the next tick then sees the end).
    void SongEndProc(int kind, int id);

    bool InClockTick = false;      // ClockTimerProc is running
    bool InCountdownTick = false;  // the shutdown countdown's tick is running
    bool InTimerClockTick = false; // the timer dialog's clock tick is running

private:
    Player& p_;
};
