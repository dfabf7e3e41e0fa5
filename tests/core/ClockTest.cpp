#include "support/FakeClock.h"

#include <gtest/gtest.h>
#include <vector>

TEST(Clock, WaitLetsEventsRunUntilTheTimeHasPassed) {
    FakeClock clock;
    const int start = clock.Hundredths();
    clock.Wait(100);
    EXPECT_EQ(clock.Hundredths() - start, 100);
    EXPECT_EQ(clock.DoEventsCalls, 100);
}

TEST(Clock, ElapsedIsTheAbsoluteDifference) {
    EXPECT_EQ(Clock::Elapsed(500, 200), 300);
    EXPECT_EQ(Clock::Elapsed(200, 500), 300);
}

TEST(Clock, TimersFireAsFakeTimePassesAndMayStopThemselves) {
    FakeClock clock;
    std::vector<int> fired;
    clock.StartTimer(1, 1000, [&] { fired.push_back(clock.Hundredths()); });
    clock.StartTimer(0, 100, [&] {
        fired.push_back(-clock.Hundredths());
        if (fired.size() >= 3) clock.KillTimer(0);
    });
    const int start = clock.Hundredths();
    clock.Advance(250);
    ASSERT_EQ(fired.size(), 5u); // three spectrum ticks, then the clock at 1 s and 2 s
    EXPECT_EQ(fired[0], -(start + 10));
    EXPECT_EQ(fired[3], start + 100);
    EXPECT_FALSE(clock.TimerRunning(0));
    EXPECT_TRUE(clock.TimerRunning(1));
}

TEST(Clock, ANestedWaitInsideATimerKeepsTimeMovingForward) {
    FakeClock clock;
    int depth = 0, maxDepth = 0, ticks = 0;
    clock.StartTimer(1, 1000, [&] {
        ++ticks;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        if (depth == 1) clock.Wait(150); // a fade inside the clock tick: the next tick arrives nested
        --depth;
    });
    clock.Advance(300);
    EXPECT_EQ(maxDepth, 2);
    EXPECT_GE(ticks, 3);
}
