#include "base/Clock.h"

void Clock::Wait(int hundredths) {
    const int start = Hundredths();
    while (Since(start, Hundredths()) < hundredths) {
        DoEvents();
        Idle();
    }
}

void Clock::WaitWhile(const std::function<bool()>& condition) {
    while (condition()) {
        DoEvents();
        Idle();
    }
}
