// The timer dialog: which entries are times, the message for one that is not, taking over the
// running timer while it is open, and setting it again on closing.
#include "timer/TimerDialog.h"

#include "TimerTime.h"
#include "base/TextTable.h"
#include "support/PlayerFixture.h"

namespace {

class TimerDialogTest : public PlayerFixture {
protected:
    TimerState& t() { return p().timer; }
};

// The same text can be valid in one mode and not in another. 07:30 is refused as a time of day
// because it is the current minute, yet it is a good delay of seven and a half hours. 00:00 is
// midnight as a time of day but no delay at all. The form is strict: two digits, a colon, two
// digits, and nothing after them, not even a space.
TEST(TimerEntry, OnlyTimesOfTheDayAndDelaysThatAreNotNothing) {
    const int now = 7 * 60 + 30; // 07:30
    const struct {
        const char* text;
        int mode;
        bool valid;
    } cases[] = {
        {"24:00", StartAtTime, false},     {"7:30", EndAtTime, false},
        {"07:60", StartAtTime, false},     {"07-30", EndAtTime, false},
        {"007:3", StartAtTime, false},     {"30:00", StartAfterDelay, false},
        {"0a:00", EndAfterDelay, false},   {"07:3x", StartAtTime, false},
        {"07:30 ", StartAtTime, false},    {"", EndAtTime, false},
        {"07:30", StartAtTime, false},     {"07:30", EndAtTime, false},
        {"00:00", StartAfterDelay, false}, {"00:00", EndAfterDelay, false},
        {"07:30", StartAfterDelay, true},  {"07:31", EndAtTime, true},
        {"23:59", StartAtTime, true},      {"00:00", EndAtTime, true},
        {"20:05", EndAfterDelay, true},    {"00:01", StartAfterDelay, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimerDialog::ValidEntry(QLatin1String(c.text), c.mode, now), c.valid)
            << '"' << c.text << "\" in mode " << c.mode;
}

// A delay that runs past midnight ends on the next day's minute.
TEST_F(TimerDialogTest, ADelayPastMidnightEndsOnTheNextDay) {
    SetTimeOfDay(clock, 23, 50, 10);
    TimerDialog dialog(p());
    dialog.Load();
    dialog.Select(EndAfterDelay);
    // There is no box for TimerOff, so the box of a mode is found at mode - 1.
    dialog.fields.times[EndAfterDelay - 1] = QStringLiteral("00:30");
    ASSERT_TRUE(dialog.Close());
    EXPECT_EQ(t().TimerMode, EndAfterDelay);
    // 23:50 is minute 1430 of the day; 30 more make 1460, and taking off the 1440 minutes of a day
    // leaves 20, which is 00:20. The 10 seconds past the minute do not count.
    EXPECT_EQ(t().TimerTarget, 20);
}

// Esc cancels: whatever was chosen meanwhile, the timer that ran when the dialog opened runs on.
TEST_F(TimerDialogTest, CancelLeavesTheTimerAsItWas) {
    SetTimeOfDay(clock, 7, 30, 10);
    t().TimerMode = EndAfterDelay;
    t().TimerTarget = 8 * 60;
    t().TimerShutdown = true;
    TimerDialog dialog(p());
    dialog.Load();
    // Load has switched the running timer off, so finding EndAfterDelay again after Cancel proves
    // that the mode was put back, not just that nobody touched it.
    EXPECT_EQ(t().TimerMode, TimerOff);
    dialog.Select(StartAtTime);
    dialog.fields.times[StartAtTime - 1] = QStringLiteral("09:00");
    dialog.Cancel();
    EXPECT_FALSE(t().TimerDialogOpen);
    EXPECT_FALSE(clock.TimerRunning(TimerDialogTimerId));
    EXPECT_EQ(t().TimerMode, EndAfterDelay);
    EXPECT_EQ(t().TimerTarget, 8 * 60);
    EXPECT_TRUE(t().TimerShutdown);
    // 231 is the indicator's picture with a timer set; with the timer off it is 230, as the test
    // of opening the dialog checks after Load.
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).Picture, 231);
    EXPECT_TRUE(view.Messages.empty());
}

TEST_F(TimerDialogTest, AnInvalidTimeKeepsTheDialogOpenAndTheCommandsIgnored) {
    SetTimeOfDay(clock, 7, 30, 10);
    TimerDialog dialog(p());
    dialog.Load();
    dialog.Select(StartAtTime);
    dialog.fields.times[StartAtTime - 1] = QStringLiteral("07:30"); // now
    EXPECT_FALSE(dialog.Close());
    ASSERT_EQ(view.Messages.size(), 1u);
    EXPECT_TRUE(view.Messages.front().contains(Text(468)));
    EXPECT_TRUE(t().TimerDialogOpen);
    // The refused Close left TimerDialogOpen set, and while it is set this command must not change
    // the timer behind the dialog's back.
    p().commands.DoCommand(515, 0);
    EXPECT_EQ(t().TimerMode, TimerOff);

    // The same dialog goes on after a refusal: correcting the box is enough, with no second Load.
    // 08:15 then becomes minute 495.
    dialog.fields.times[StartAtTime - 1] = QStringLiteral("08:15");
    EXPECT_TRUE(dialog.Close());
    EXPECT_FALSE(t().TimerDialogOpen);
    EXPECT_FALSE(clock.TimerRunning(TimerDialogTimerId));
    EXPECT_EQ(t().TimerMode, StartAtTime);
    EXPECT_EQ(t().TimerTarget, 8 * 60 + 15);
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).ToolTip, Text(401, QStringLiteral("08:15")));
}

// Each case goes through a full round: set a timer, open the dialog, see the timer off and its
// values in the fields, close without a change and find the same timer again. The fake clock
// stands at 10:00:00 throughout.
TEST_F(TimerDialogTest, OpeningTakesOverTheTimerAndClosingSetsItAgain) {
    SetTimeOfDay(clock, 10, 0, 0);
    const struct {
        const char* what;
        int command; // sets the timer before the dialog opens (0: set below)
        int mode, target;
        bool shutdown;
        QString shown;
    } cases[] = {
        {"a delay shows the time left", 516, EndAfterDelay, 0, false, QStringLiteral("01:30")},
        {"a time of day with shutdown", 0, EndAtTime, 22 * 60, true, QStringLiteral("22:00")},
        {"a start time", 0, StartAtTime, 6 * 60 + 5, false, QStringLiteral("06:05")},
    };
    for (const auto& c : cases) {
        if (c.command != 0) {
            p().commands.DoCommand(c.command, 0);
        } else {
            t().TimerMode = c.mode;
            t().TimerTarget = c.target;
        }
        t().TimerShutdown = c.shutdown;
        // The target is read back from the state because command 516 computes its own, and the 0
        // in that row of the table is not used. With 01:30 left at 10:00 it is 11:30, minute 690.
        const int target = t().TimerTarget;

        TimerDialog dialog(p());
        dialog.Load();
        EXPECT_EQ(t().TimerMode, TimerOff) << c.what;
        EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).Picture, 230) << c.what;
        EXPECT_EQ(dialog.fields.mode, c.mode) << c.what;
        EXPECT_EQ(dialog.fields.times[c.mode - 1], c.shown) << c.what;
        EXPECT_EQ(dialog.fields.shutdown, c.shutdown) << c.what;
        // This relies on the order of the mode constants: both end modes come after both start
        // modes, and shutdown is offered for the end modes alone.
        EXPECT_EQ(dialog.fields.shutdownEnabled, c.mode >= EndAtTime) << c.what;
        ASSERT_TRUE(dialog.Close()) << c.what;
        EXPECT_EQ(t().TimerMode, c.mode) << c.what;
        // A delay is turned into time left by Load and back into a target by Close. As no fake
        // time passes in between, 600 + 90 gives 690 again; with the clock running on, the target
        // could move to a later minute.
        EXPECT_EQ(t().TimerTarget, target) << c.what;
        EXPECT_EQ(t().TimerShutdown, c.shutdown) << c.what;
    }
}

TEST_F(TimerDialogTest, ChoosingAnotherModeResetsTheBoxLeftAndOffClearsTheTimer) {
    SetTimeOfDay(clock, 10, 0, 0);
    TimerDialog dialog(p());
    dialog.Load();
    // The boxes start with 00:00 for the two times of day and 00:30 for the two delays.
    EXPECT_EQ(dialog.fields.times, (std::array<QString, 4>{"00:00", "00:30", "00:00", "00:30"}));
    dialog.Select(EndAtTime);
    EXPECT_TRUE(dialog.fields.shutdownEnabled);
    dialog.fields.times[EndAtTime - 1] = QStringLiteral("23:00");
    dialog.fields.shutdown = true;
    dialog.Select(StartAfterDelay);
    EXPECT_FALSE(dialog.fields.shutdownEnabled);
    // Select puts the box of the mode being left back to its default, so the 23:00 typed above is
    // gone.
    EXPECT_EQ(dialog.fields.times[EndAtTime - 1], QStringLiteral("00:00"));
    // A shutdown tick left behind in a mode that cannot shut down sets nothing.
    ASSERT_TRUE(dialog.Close());
    EXPECT_EQ(t().TimerMode, StartAfterDelay);
    // The delay's box was never edited, so its default of 00:30 counts from 10:00: 600 + 30 = 630.
    EXPECT_EQ(t().TimerTarget, 10 * 60 + 30);
    EXPECT_FALSE(t().TimerShutdown);

    TimerDialog again(p());
    again.Load();
    // The second dialog opens on the start timer set by the first one. Closing it with TimerOff
    // must clear the target as well as the mode, so no old minute stays behind.
    again.Select(TimerOff);
    ASSERT_TRUE(again.Close());
    EXPECT_EQ(t().TimerMode, TimerOff);
    EXPECT_EQ(t().TimerTarget, 0);
}

TEST_F(TimerDialogTest, TheDialogsClockRunsWhileItIsOpen) {
    SetTimeOfDay(clock, 13, 5, 9);
    TimerDialog dialog(p());
    int shown = 0;
    // The callback is set before Load so that the first showing of the time is counted too.
    dialog.OnClock = [&] { ++shown; };
    dialog.Load();
    EXPECT_EQ(dialog.fields.clock, QStringLiteral("13:05:09"));
    clock.Advance(300);
    EXPECT_EQ(dialog.fields.clock, QStringLiteral("13:05:12"));
    // Fake time is counted in hundredths, so 300 are three seconds: one call for each of them and
    // one for the first showing make four.
    EXPECT_EQ(shown, 4);
    dialog.Unload(); // the player's exit: nothing is set
    EXPECT_FALSE(t().TimerDialogOpen);
    EXPECT_FALSE(clock.TimerRunning(TimerDialogTimerId));
}

} // namespace
