#include "timer/OneShotTimer.h"

#include "core/Player.h"

void OneShotTimer::ClockTick() {}
