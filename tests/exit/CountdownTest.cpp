// The shutdown countdown: 64 steps of 250 ms, then the player's exit and the power-off request at
// its very end; Cancel stops it; a close that is refused drops the power-off for good.
#include "ExitFixture.h"
#include "base/TextTable.h"

namespace {

constexpr int TickHundredths = 25;

class CountdownTest : public ExitFixture {
protected:
    void SetUp() override {
        StartPlayer();
        Playing();
    }
    // Opens the countdown the way `opener` names.
    void Open(const char* opener) {
        if (std::string(opener) == "timer") {
            p().timer.TimerMode = EndAfterDelay;
            p().timer.TimerTarget = TimerState::CurrentMinute(clock);
            p().timer.TimerShutdown = true;
            // The playback clock's next tick fires the timer.
            for (int waited = 0; !view.CountdownOpen && waited < 200; ++waited)
                clock.Advance(1);
        } else {
            p().commands.DoCommand(590, 0);
        }
        ASSERT_TRUE(view.CountdownOpen) << opener;
    }
};

class CountdownOpeners : public CountdownTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CountdownOpeners, TheCountdownEndsInTheExitAndThePowerOff) {
    Open(GetParam());
    clock.Advance(TickHundredths * 64);
    EXPECT_FALSE(view.Ended);
    EXPECT_FALSE(log.Has("PowerOff"));
    clock.Advance(TickHundredths * 2);
    EXPECT_FALSE(view.CountdownOpen);
    EXPECT_TRUE(view.Ended);
    ASSERT_FALSE(log.entries.empty());
    EXPECT_EQ(log.entries.back(), "PowerOff");
    EXPECT_EQ(sound.Calls.back(), "FSOUND_Close()");
}

INSTANTIATE_TEST_SUITE_P(CommandAndTimer, CountdownOpeners, ::testing::Values("command", "timer"));

// Where the system would not switch the computer off (no logind, or it says no), the window says
// so from the start, and the end of the countdown stops playback; the player stays.
TEST_F(CountdownTest, WithoutPowerOffTheCountdownSaysSoAndStopsPlayback) {
    session.PowerOffPossible = false;
    Open("command");
    EXPECT_EQ(view.CountdownNote, Text(473));
    clock.Advance(TickHundredths * 66);
    EXPECT_FALSE(view.CountdownOpen);
    EXPECT_FALSE(view.Ended);
    EXPECT_FALSE(log.Has("PowerOff"));
    EXPECT_FALSE(p().play.Playing);
    EXPECT_EQ(p().timer.ShutdownCountdown, 0);
}

TEST_F(CountdownTest, TheBarFillsStepByStepWithTheClock) {
    p().commands.DoCommand(590, 0);
    EXPECT_EQ(view.CountdownStep, 0);
    EXPECT_EQ(view.CountdownTime, Countdown::TimeText(clock.Hundredths()));
    for (int step = 0; step <= Countdown::Steps; ++step) {
        clock.Advance(TickHundredths);
        ASSERT_EQ(view.CountdownStep, step);
        ASSERT_EQ(view.CountdownTime, Countdown::TimeText(clock.Hundredths()));
        ASSERT_FALSE(p().timerProcedures.InCountdownTick); // each tick's early end clears its flag
    }
    EXPECT_FALSE(view.Ended);
}

TEST_F(CountdownTest, CancelStopsTheCountdownForGood) {
    p().commands.DoCommand(590, 0);
    clock.Advance(TickHundredths * 40);
    p().countdown.Cancel();
    EXPECT_FALSE(view.CountdownOpen);
    EXPECT_EQ(p().timer.ShutdownCountdown, 0);
    EXPECT_FALSE(clock.TimerRunning(CountdownTimerId));
    clock.Advance(3000);
    EXPECT_FALSE(view.Ended);
    // A later exit does not switch the computer off.
    ASSERT_TRUE(p().exit.Close(UnloadMode::ByCode));
    EXPECT_FALSE(log.Has("PowerOff"));
}

TEST_F(CountdownTest, ARefusedCloseDropsThePowerOffForLaterExitsToo) {
    p().commands.DoCommand(590, 0);
    view.SetupIsOpen = true; // the settings dialog keeps the player from closing
    clock.Advance(TickHundredths * 70);
    EXPECT_FALSE(view.Ended);
    EXPECT_FALSE(view.CountdownOpen);
    EXPECT_FALSE(log.Has("PowerOff"));
    EXPECT_FALSE(p().timerProcedures.InCountdownTick);

    view.SetupIsOpen = false;
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_FALSE(log.Has("PowerOff"));
}

} // namespace
