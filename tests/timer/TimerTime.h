// Moving the fake clock to a time of day.
#pragma once

#include "support/FakeClock.h"

// Lets fake time pass until the time of day h:m:s (the next one, across midnight if need be).
inline void SetTimeOfDay(FakeClock& clock, int h, int m, int s = 0) {
    const int target = ((h * 60 + m) * 60 + s) * 100;
    clock.Advance(Clock::Since(clock.Hundredths(), target));
}
