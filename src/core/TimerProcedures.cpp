#include "core/TimerProcedures.h"

#include "core/Player.h"

void TimerProcedures::ClockTimerProc() {
    // A tick that arrives while the previous one still runs (inside a wait) is skipped.
    if (InClockTick) return;
    InClockTick = true;
    p_.playbackClock.eTimerTime();
    InClockTick = false;
}
