#include "core/TimerProcedures.h"

#include "base/ScopedFlag.h"
#include "core/Player.h"

void TimerProcedures::ClockTimerProc() {
    // A tick that arrives while the previous one still runs (inside a wait) is skipped.
    if (InClockTick) return;
    const ScopedFlag tick(InClockTick);
    p_.playbackClock.eTimerTime();
}

void TimerProcedures::SongEndProc(int kind, int id) {
    // Only while the clock runs: from the end of start-up until the exit stops it.
    if (InClockTick || !p_.clock.TimerRunning(ClockTimerId)) return;
    const ScopedFlag tick(InClockTick);
    p_.playbackClock.SongEndReported(kind, id);
}
