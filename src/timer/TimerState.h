// The one-shot timer and the shutdown countdown: what they are set to. Nothing of it is saved.
#pragma once

class Clock;

enum TimerModeCode : int {
    TimerOff = 0,
    StartAtTime = 1,
    StartAfterDelay = 2,
    EndAtTime = 3,
    EndAfterDelay = 4,
};

struct TimerState {
    int TimerMode = TimerOff;
    int TimerTarget = 0;          // minute of the day (0..1439) at which the timer fires
    bool TimerShutdown = false;   // modes 3 and 4: shut the computer down instead of only stopping
    bool TimerDialogOpen = false; // the timer dialog is open; timer commands are ignored meanwhile
    // The countdown dialog: -1 when it opens, 0..64 while it runs, 65 acts; -2 asks the exit to
    // switch the computer off.
    int ShutdownCountdown = 0;
    int TimerImageTime = 0; // hundredths of a second since midnight of the last indicator redraw

    static constexpr int MinutesPerDay = 1440;
    // The current minute of the day: whole seconds since midnight (rounded, halves to even) / 60.
    static int CurrentMinute(const Clock& clock);
    // Minutes until `target` from `now` (both minutes of the day); 0 for a target at `now`.
    static int MinutesUntil(int target, int now) { return (target - now + MinutesPerDay) % MinutesPerDay; }
};
