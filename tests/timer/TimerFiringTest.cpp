// The timer as the playback clock fires it: once, in its minute, starting or stopping playback or
// opening the shutdown countdown; and the indicator that keeps the time left current.
#include "TimerTime.h"
#include "base/TextTable.h"
#include "support/PlaybackFixture.h"
#include "timer/TimerDialog.h"

namespace {

// What playback is doing when the timer's minute comes.
enum class Before { Stopped, Playing, Paused };

struct FiringCase {
    const char* what;
    int mode;
    bool shutdown;
    Before before;
    bool playingAfter;
    int opensAfter; // songs opened in all
    bool countdown;
};

// GoogleTest finds this function by the argument's type and prints the description in a failure
// message instead of the raw bytes of the struct.
void PrintTo(const FiringCase& c, std::ostream* os) {
    *os << c.what;
}

class TimerClock : public PlaybackFixture {
protected:
    void SetUp() override {
        // With fading off, no fade can lie between the firing and the checks of Playing and Paused
        // that follow at once.
        p().settings.Fading = false;
        AddStream(QStringLiteral("a.mp3"), 3600000); // entry 0
        AddStream(QStringLiteral("b.mp3"), 3600000);
        // The time is set before the playback clock starts, so its run begins at 07:29:00, one
        // minute short of the 07:30 the firing tests use as target.
        SetTimeOfDay(clock, 7, 29, 0);
        StartClock();
    }
    // Counts the recorded calls that open a stream. Resuming a paused song opens nothing, so the
    // count tells a resumed song from one started anew.
    int Opened() const { return Count("FSOUND_Stream_OpenFile("); }
    TimerState& t() { return p().timer; }
};

class TimerFiring : public TimerClock, public ::testing::WithParamInterface<FiringCase> {};

TEST_P(TimerFiring, FiresOnceInItsMinute) {
    const FiringCase& c = GetParam();
    if (c.before != Before::Stopped) PlayEntry(0);
    if (c.before == Before::Paused) p().songControl.TogglePause();
    ASSERT_EQ(Opened(), c.before == Before::Stopped ? 0 : 1);
    // The timer is written straight into the state, without the dialog or a command, so the test
    // covers the firing alone.
    t().TimerMode = c.mode;
    t().TimerTarget = 7 * 60 + 30;
    t().TimerShutdown = c.shutdown;

    clock.Advance(5900); // 07:29:59: the minute of 07:30 has not come
    EXPECT_EQ(t().TimerMode, c.mode);
    clock.Advance(100); // 07:30:00
    EXPECT_EQ(t().TimerMode, TimerOff);
    // The flag is cleared in the shutdown case as well; the countdown then goes on with a timer of
    // its own.
    EXPECT_FALSE(t().TimerShutdown);
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).ToolTip, Text(400));
    EXPECT_EQ(p().play.Playing, c.playingAfter);
    EXPECT_FALSE(p().play.Paused);
    EXPECT_EQ(Opened(), c.opensAfter);
    // Three more seconds stay within the minute 07:30, so a second firing would show up as another
    // opened song or a second countdown.
    clock.Advance(300); // a song started or resumed plays on
    EXPECT_EQ(Opened(), c.opensAfter);
    EXPECT_EQ(view.CountdownShown, c.countdown ? 1 : 0);
    EXPECT_EQ(clock.TimerRunning(CountdownTimerId), c.countdown);
    if (!c.playingAfter) {
        // A stopped song must be let go, not merely silent: no song kind may remain.
        EXPECT_EQ(p().play.SongKind, NoSong);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TimerFiring,
    ::testing::Values(FiringCase{"start at, stopped: the current entry starts", StartAtTime, false,
                                 Before::Stopped, true, 1, false},
                      FiringCase{"start after a delay, paused: the song resumes", StartAfterDelay, false,
                                 Before::Paused, true, 1, false},
                      FiringCase{"start at, playing: the song plays on", StartAtTime, false, Before::Playing,
                                 true, 1, false},
                      FiringCase{"end at, playing: playback stops", EndAtTime, false, Before::Playing, false,
                                 1, false},
                      FiringCase{"end after a delay, paused: playback stops", EndAfterDelay, false,
                                 Before::Paused, false, 1, false},
                      FiringCase{"end with shutdown: the countdown opens, the music plays on", EndAfterDelay,
                                 true, Before::Playing, true, 1, true}),
    [](const ::testing::TestParamInfo<FiringCase>& info) { return std::to_string(info.index); });

TEST_F(TimerClock, AStartTimerThatFiredDoesNotStartPlaybackAgain) {
    t().TimerMode = StartAtTime;
    t().TimerTarget = 7 * 60 + 30;
    clock.Advance(6000);
    ASSERT_TRUE(p().play.Playing);
    p().commands.DoCommand(203, 0); // stopped again within the same minute
    // This ends at 07:30:30, still in the target minute. Playback stays stopped because firing set
    // the mode to TimerOff; a timer comparing only the minute would start it again.
    clock.Advance(3000);
    EXPECT_FALSE(p().play.Playing);
    EXPECT_EQ(Opened(), 1);
}

TEST_F(TimerClock, AnEndTimerOfHalfAnHourSetAtTenFifteenFortyFiresAtTenFortyFive) {
    PlayEntry(0);
    SetTimeOfDay(clock, 10, 15, 40);
    TimerDialog dialog(p());
    dialog.Load();
    dialog.Select(EndAfterDelay);
    dialog.fields.times[EndAfterDelay - 1] = QStringLiteral("00:30");
    ASSERT_TRUE(dialog.Close());
    // The delay counts from the start of the current minute: 10:15 is 615, and 30 more make 645.
    // Set at 10:15:40, the timer thus fires after 29 minutes and 20 seconds.
    EXPECT_EQ(t().TimerTarget, 10 * 60 + 45);

    SetTimeOfDay(clock, 10, 44, 58);
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(t().TimerMode, EndAfterDelay);
    // Only three seconds pass here, from 10:44:58 to 10:45:01, so the stop must come from the
    // change of minute.
    SetTimeOfDay(clock, 10, 45, 1);
    EXPECT_FALSE(p().play.Playing);
    EXPECT_EQ(t().TimerMode, TimerOff);
}

TEST_F(TimerClock, TheIndicatorKeepsTheTimeLeftCurrent) {
    SetTimeOfDay(clock, 10, 0, 0);
    p().commands.DoCommand(517, 0); // end playback in 120 minutes
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).ToolTip, Text(404, QStringLiteral("02:00")));
    // 61 seconds lead to 10:01:01, and from there to the target at 12:00 it is 119 minutes, shown
    // as 01:59.
    clock.Advance(6100);
    EXPECT_EQ(p().window.Get(Control::eImage, TimerImage).ToolTip, Text(404, QStringLiteral("01:59")));
    // Never more than a minute behind.
    for (int step = 0; step < 200; ++step) {
        // Steps of ten seconds, 200 in all, cover about 33 minutes, so the timer does not fire
        // during the loop. At 10:02:01, for example, 118 minutes are left, and the tip may say
        // 01:58 or still 01:59.
        clock.Advance(1000);
        const int left = TimerState::MinutesUntil(t().TimerTarget, TimerState::CurrentMinute(clock));
        const QString tip = p().window.Get(Control::eImage, TimerImage).ToolTip;
        EXPECT_TRUE(tip == Text(404, TimerIndicator::ClockText(left)) ||
                    tip == Text(404, TimerIndicator::ClockText(left + 1)))
            << tip.toStdString() << " with " << left << " minutes left";
    }
}

} // namespace
