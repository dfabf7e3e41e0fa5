// The timer commands: the minutes left worked out from the target, the 30-minute steps, the fixed
// delays, and the timer indicator they leave.
#include "base/TextTable.h"
#include "support/PlayerFixture.h"

namespace {

// Sets a fake time of day and a timer state, sends one timer command and reads back the mode, the
// target and the indicator. Targets are minutes of the day from 0 to 1439, so 10:00 is 600, and
// sums past midnight wrap round. The time must be set before the command, because new targets are
// counted from the clock at that moment. SetTimer writes the state directly, so no earlier command
// has a part in the result.
class TimerCommands : public PlayerFixture {
protected:
    // Moves the fake clock forward to the time of day h:m:s (plus hundredths).
    void SetTime(int h, int m, int s = 0, int hundredths = 0) {
        const int target = ((h * 60 + m) * 60 + s) * 100 + hundredths;
        // The added day keeps the distance from going negative when the target is earlier in the
        // day: from 12:00 to 10:00 it advances 22 hours.
        clock.Advance((target - clock.Hundredths() + FakeClock::DayHundredths) % FakeClock::DayHundredths);
    }
    void SetTimer(int mode, int target) {
        p().timer.TimerMode = mode;
        p().timer.TimerTarget = target;
    }
    TimerState& t() { return p().timer; }
};

TEST_F(TimerCommands, ThirtyMinuteStepsFromWhatIsLeft) {
    SetTime(10, 0); // minute 600
    // With 1400 left the target is 2000 - 1440 = 560; thirty more would make 1430, so the limit of
    // 1410 gives 570. Taking 30 from 31 leaves a timer of one minute, while taking it from 20
    // switches the timer off.
    const struct {
        const char* what;
        int mode, target, command;
        int modeAfter, targetAfter;
    } cases[] = {
        {"20 left, minus 30: off", EndAfterDelay, 620, 513, TimerOff, 0},
        {"20 left, plus 30: 50", EndAfterDelay, 620, 512, EndAfterDelay, 650},
        {"1400 left, plus 30: at most 1410", EndAfterDelay, (600 + 1400) % 1440, 512, EndAfterDelay,
         (600 + 1410) % 1440},
        {"31 left, minus 30: 1", EndAfterDelay, 631, 513, EndAfterDelay, 601},
        {"no timer, plus 30", TimerOff, 0, 512, EndAfterDelay, 630},
        {"no timer, minus 30: stays off", TimerOff, 0, 513, TimerOff, 0},
        {"target now counts as none", EndAfterDelay, 600, 512, EndAfterDelay, 630},
        {"a start timer becomes an end timer", StartAtTime, 610, 512, EndAfterDelay, 640},
        {"fixed 60 minutes", StartAfterDelay, 610, 515, EndAfterDelay, 660},
        {"fixed 150 minutes", TimerOff, 0, 518, EndAfterDelay, 750},
    };
    for (const auto& c : cases) {
        SetTimer(c.mode, c.target);
        p().commands.DoCommand(c.command, 0);
        EXPECT_EQ(t().TimerMode, c.modeAfter) << c.what;
        EXPECT_EQ(t().TimerTarget, c.targetAfter) << c.what;
    }
}

TEST_F(TimerCommands, DelaysWrapPastMidnight) {
    SetTime(23, 50);
    p().commands.DoCommand(516, 0); // 90 minutes
    // 23:50 is minute 1430, and 1430 + 90 - 1440 = 80.
    EXPECT_EQ(t().TimerTarget, 80);
    // A target at midnight counts as no timer: 512 starts from nothing.
    SetTimer(EndAfterDelay, 0);
    p().commands.DoCommand(512, 0);
    // 1430 + 30 - 1440 = 20. Had midnight counted as ten minutes left, the result would be 30.
    EXPECT_EQ(t().TimerTarget, 20);
}

TEST_F(TimerCommands, TheMinuteOfTheDayRoundsTheSecondsHalfToEven) {
    SetTime(11, 59, 59, 50); // 43199.5 s rounds to 43200 s, minute 720
    p().commands.DoCommand(515, 0);
    // 720 + 60; dropping the half second would give minute 719 and a target of 779.
    EXPECT_EQ(t().TimerTarget, 780);
}

TEST_F(TimerCommands, TheIndicatorShowsTheTimer) {
    SetTime(10, 0);
    p().commands.DoCommand(517, 0);
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).Picture, 231);
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).ToolTip, Text(404, QStringLiteral("02:00")));
    EXPECT_TRUE(p().window.Menu(QStringLiteral("mTMenu"), 9).Checked);
    // The flag changes which text the tooltip uses, 406 in place of 404.
    p().timer.TimerShutdown = true;
    p().commands.DoCommand(512, 0); // a new target keeps the shutdown flag
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).ToolTip, Text(406, QStringLiteral("02:30")));
    // Switching off clears the mode, the target and the shutdown flag together, and puts the
    // picture, tooltip and check mark back.
    p().commands.DoCommand(510, 0);
    EXPECT_EQ(t().TimerMode, TimerOff);
    EXPECT_EQ(t().TimerTarget, 0);
    EXPECT_FALSE(t().TimerShutdown);
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).Picture, 230);
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).ToolTip, Text(400));
    EXPECT_FALSE(p().window.Menu(QStringLiteral("mTMenu"), 9).Checked);
}

} // namespace
