/*
 * Converts the clock's hundredths into a minute of the day.
 */
#include "timer/TimerState.h"

#include "base/Clock.h"

#include <cmath>

int TimerState::CurrentMinute(const Clock& clock) {
    const int seconds = static_cast<int>(std::nearbyint(clock.Hundredths() / 100.0));
    // Rounding just before midnight can give 86400 seconds, minute 1440, which wraps to 0.
    return seconds / 60 % MinutesPerDay;
}
