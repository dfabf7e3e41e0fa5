#include "base/EventClock.h"
#include "base/ScopedFlag.h"
#include "support/FakeClock.h"
#include "support/TestApplication.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <thread>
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

TEST(Clock, SpansAreCountedForwardAcrossMidnight) {
    constexpr int day = Clock::DayHundredths;
    struct Case {
        int from, to, since;
    } cases[] = {
        {200, 500, 300},
        {day - 1000, 2000, 3000}, // 23:59:50 until 00:00:20
        {day - 1, 0, 1},
        {700, 700, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clock::Since(c.from, c.to), c.since) << c.from << " until " << c.to;
    // A wait that passes midnight lasts as long as any other.
    FakeClock clock(day - 50);
    clock.Wait(100);
    EXPECT_EQ(clock.Hundredths(), 50);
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

TEST(EventClock, WaitsRunWhatOtherThreadsPostAndEndWhenAnEventEndsThem) {
    TestApplication<QCoreApplication>("core_tests");
    EventClock clock;
    // A procedure posted from another thread runs on the clock's thread, inside a wait.
    std::thread::id ranOn;
    bool ran = false;
    std::thread poster([&] {
        clock.Post([&] {
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    poster.join();
    clock.WaitWhile([&] { return !ran; });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // A timer that changes the condition ends the wait; a plain wait ends when its time is up.
    bool done = false;
    clock.StartTimer(MiniDisplayTimerId, 30, [&] {
        done = true;
        clock.KillTimer(MiniDisplayTimerId);
    });
    clock.WaitWhile([&] { return !done; });
    EXPECT_TRUE(done);
    const int start = clock.Hundredths();
    clock.Wait(5);
    EXPECT_GE(Clock::Since(start, clock.Hundredths()), 5);
}

// A guard flag set for a block is given back its earlier value however the block ends: an early
// return leaves it clear, a nested guard leaves the outer one set.
TEST(ScopedFlagTest, AnEarlyReturnLeavesTheFlagAsItWas) {
    bool busy = false;
    auto work = [&](bool stopEarly) {
        const ScopedFlag guard(busy);
        EXPECT_TRUE(busy);
        if (stopEarly) return;
        { const ScopedFlag nested(busy); }
        EXPECT_TRUE(busy);
    };
    work(true);
    EXPECT_FALSE(busy);
    work(false);
    EXPECT_FALSE(busy);
}
