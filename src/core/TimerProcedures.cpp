#include "core/TimerProcedures.h"

#include "core/Player.h"

void TimerProcedures::ClockTimerProc() {
    if (InClockTick) return;
    InClockTick = true;
    p_.playbackClock.eTimerTime();
    InClockTick = false;
}
