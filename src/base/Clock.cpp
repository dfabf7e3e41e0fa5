/*
 * Both waits loop over AwaitEvents; Wait measures from its start again after each pass, so uneven
 * passes don't add up.
 */
#include "base/Clock.h"

void Clock::Wait(int hundredths) {
    const int start = Hundredths();
    for (int passed = 0; passed < hundredths; passed = Since(start, Hundredths()))
        AwaitEvents((hundredths - passed) * 10);
}

void Clock::WaitWhile(const std::function<bool()>& condition) {
    while (condition())
        AwaitEvents(WaitWhilePassMs);
}
