// The exit proper: its steps in order, the two-second fade wait, the power-off request, the
// fallback clean-up, and the exits that arrive from signals or the session's end.
#include "ExitFixture.h"

namespace {

TEST_F(ExitFixture, TheExitTakesThePlayerDownInOrder) {
    view.Shown = WindowShow::Normal;
    p().startup.SpectrumAtStart = true;
    StartPlayer();
    ASSERT_TRUE(p().spectrum.Running);
    p().settings.MinimizeToTray = p().settings.ShowTrayIcon = true;
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));

    EXPECT_TRUE(p().guards.Quitting);
    EXPECT_FALSE(view.MainEnabled);
    EXPECT_TRUE(view.SecondaryUnloaded);
    EXPECT_EQ(view.Shown, WindowShow::Minimized);
    EXPECT_FALSE(p().settings.MinimizeToTray || p().settings.ShowTrayIcon || p().startup.InTray);
    EXPECT_FALSE(p().settings.GlobalPlayKeys);
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_FALSE(clock.TimerRunning(ClockTimerId));
    EXPECT_FALSE(p().guards.EndWatch);

    // The keys go before the message port; nothing asks for a power-off.
    ASSERT_EQ(log.entries.size(), 12u);
    EXPECT_EQ(log.IndexOf("Keys.Unregister"), 0);
    EXPECT_EQ(log.entries.back(), "Messages.Close");
    EXPECT_FALSE(log.Has("PowerOff"));
    EXPECT_EQ(keys.calls.size(), 11u);
    // The FFT unit is switched off first, the engine closed last.
    EXPECT_EQ(sound.Calls, (std::vector<std::string>{"FSOUND_DSP_GetFFTUnit()", "FSOUND_DSP_SetActive(2,0)",
                                                     "FSOUND_Close()"}));
}

TEST_F(ExitFixture, ASongStillFadingKeepsTheEngineOpenTwoSeconds) {
    StartPlayer();
    Playing();
    p().settings.Fading = true;
    const int start = clock.Hundredths();
    ASSERT_TRUE(p().exit.Close(UnloadMode::ByCode));
    EXPECT_GE(clock.Hundredths() - start, 200);
}

TEST_F(ExitFixture, WithoutFadingTheExitDoesNotWait) {
    StartPlayer();
    Playing();
    p().settings.Fading = false;
    const int start = clock.Hundredths();
    ASSERT_TRUE(p().exit.Close(UnloadMode::ByCode));
    EXPECT_LT(clock.Hundredths() - start, 50);
}

TEST_F(ExitFixture, TheEndOfTheCountdownPowersOffAfterEverythingElse) {
    StartPlayer();
    p().timer.ShutdownCountdown = -2;
    ASSERT_TRUE(p().exit.Close(UnloadMode::ByCode));
    EXPECT_EQ(log.entries.back(), "PowerOff");
    EXPECT_EQ(sound.Calls.back(), "FSOUND_Close()");
}

TEST_F(ExitFixture, ASecondExitReturnsAtOnce) {
    StartPlayer();
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    log.entries.clear();
    sound.Clear();
    EXPECT_FALSE(p().exit.Unload());
    EXPECT_FALSE(p().exit.Close(UnloadMode::SessionEnd));
    p().exit.Terminate();
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(sound.Calls.empty());
}

TEST_F(ExitFixture, TerminateCleansUpWithoutSaving) {
    StartPlayer();
    p().exit.Terminate();
    EXPECT_FALSE(p().switches.AppEnding);
    EXPECT_FALSE(clock.TimerRunning(ClockTimerId));
    EXPECT_EQ(log.IndexOf("Keys.Unregister"), 0);
    EXPECT_EQ(log.entries.back(), "Messages.Close");
    EXPECT_EQ(sound.Calls.back(), "FSOUND_Close()");
    EXPECT_FALSE(view.Ended);
}

TEST_F(ExitFixture, ASessionEndDuringTheStartUpWaitsForItsEnd) {
    bool sent = false;
    clock.OnDoEvents = [&] {
        if (!sent) p().exit.SessionEnd(); // a signal arrives while the splash window shows
        sent = true;
    };
    StartPlayer();
    clock.OnDoEvents = nullptr;
    EXPECT_TRUE(p().switches.AppEnding);
    EXPECT_TRUE(view.Ended);
}

TEST_F(ExitFixture, ASessionEndWhileBusyIsHeldUntilThePlayerIsFree) {
    StartPlayer();
    p().guards.Busy = true;
    p().exit.SessionEnd();
    EXPECT_FALSE(p().switches.AppEnding);
    clock.Advance(100);
    EXPECT_FALSE(p().switches.AppEnding);
    p().guards.Busy = false;
    clock.Advance(20);
    EXPECT_TRUE(p().switches.AppEnding);
    EXPECT_TRUE(view.Ended);
    EXPECT_FALSE(clock.TimerRunning(HeldExitTimerId));
}

TEST_F(ExitFixture, ASessionEndInsideARunningMessageWaitsForItsEnd) {
    StartPlayer();
    // A command whose operation lets events run; the signal arrives meanwhile.
    p().timerProcedures.InClockTick = true;
    p().exit.SessionEnd();
    EXPECT_FALSE(p().switches.AppEnding);
    clock.Advance(100);
    EXPECT_FALSE(p().switches.AppEnding);
    p().timerProcedures.InClockTick = false;
    clock.Advance(20);
    EXPECT_TRUE(p().switches.AppEnding);
}

TEST_F(ExitFixture, TheCloseBoxInsideARunningTickIsRefusedRatherThanWaitingForever) {
    StartPlayer();
    p().timerProcedures.InClockTick = true; // the close arrives while a tick lets events run
    EXPECT_FALSE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_FALSE(p().switches.AppEnding);
    p().timerProcedures.InClockTick = false;
    p().timerProcedures.InCountdownTick = true; // the countdown's last tick closes the window
    p().timer.ShutdownCountdown = -2;
    EXPECT_TRUE(p().exit.Close(UnloadMode::ByCode));
    EXPECT_EQ(log.entries.back(), "PowerOff");
}

TEST_F(ExitFixture, ASessionEndAfterAFailedStartUpEndsTheApplication) {
    p().switches.AppEnding = true; // the engine could not be loaded
    p().exit.StartupFinished();
    p().exit.SessionEnd();
    EXPECT_TRUE(view.Ended);
    EXPECT_TRUE(log.entries.empty());
}

} // namespace
