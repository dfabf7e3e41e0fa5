#include "core/TimerProcedures.h"

#include "core/Player.h"

void TimerProcedures::ClockTimerProc() {}
