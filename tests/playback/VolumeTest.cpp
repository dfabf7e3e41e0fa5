// Volume: the level, its display and menus, fades and the crossfade, on the recording library.
#include "base/TextTable.h"
#include "support/PlaybackFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Checks the level a song is played at by comparing the recorded level calls of a channel, and
// their times in hundredths of a second, with sequences worked out beforehand. Range builds these:
// it counts up or down by the sign of the step and includes the end when a step lands on it, so
// 255 to 3 by -12 gives 22 values. The step must not be 0. Tests set the volume, start a song
// through PlayFirst, run a fade or crossfade to its end and then read the calls.
std::vector<int> Range(int from, int to, int step) {
    std::vector<int> v;
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
        v.push_back(i);
    return v;
}

class VolumeTest : public PlaybackFixture {
protected:
    void SetUp() override {
        // The header takes entry 0, which makes the two streams entries 1 and 2.
        AddHeader("music");
        AddStream("a.mp3", 200000);
        AddStream("b.ogg", 200000);
        p().settings.Fading = true;
    }
    // Plays entry 1 at `volume` and clears the recorded calls.
    int PlayFirst(int volume) {
        // The volume is set before the song starts, and the calls are cleared after it, so the
        // lists hold only what the test itself causes.
        p().settings.Volume = volume;
        PlayEntry(1);
        sound.Clear();
        return Channel();
    }
};

TEST_F(VolumeTest, LevelShowsInTooltipKnobAndMenuChecks) {
    VolumeControl& v = p().volume;
    v.SetVolume(255, true);
    v.SetVolume(200, true);
    const WindowState& w = p().window;
    EXPECT_EQ(w.Get(Control::eLabel, VolumeLabel).ToolTip, Text(390, QStringLiteral("78")));
    EXPECT_EQ(v.VolumeStep, 8);
    // 200 of 255 is 7.8 tenths, rounded to step 8. mIVolume has its check at the step and mCVolume
    // three items further on, hence 8 and 11; the earlier 255 had checked 10 and 13.
    EXPECT_TRUE(w.Menu(QStringLiteral("mCVolume"), 11).Checked);
    EXPECT_TRUE(w.Menu(QStringLiteral("mIVolume"), 8).Checked);
    EXPECT_FALSE(w.Menu(QStringLiteral("mCVolume"), 13).Checked) << "the old check is removed";
    EXPECT_FALSE(w.Menu(QStringLiteral("mIVolume"), 10).Checked);
    // The knob of 3 pixels travels over the bar's 127: (124 x 200) / 255.
    EXPECT_EQ(w.Get(Control::ePic, VolumeBar).Value, 97);
}

TEST_F(VolumeTest, UpAndDownStopAtTheEndsAndDisableTheirItems) {
    VolumeControl& v = p().volume;
    const WindowState& w = p().window;
    v.SetVolume(250, true);
    v.VolumeMenuClick(0);
    EXPECT_EQ(p().settings.Volume, 255);
    EXPECT_FALSE(w.Menu(QStringLiteral("mCVolume"), 0).Enabled);
    v.VolumeMenuClick(0);
    EXPECT_EQ(p().settings.Volume, 255);
    v.SetVolume(5, true);
    EXPECT_TRUE(w.Menu(QStringLiteral("mCVolume"), 0).Enabled);
    v.VolumeMenuClick(1);
    EXPECT_EQ(p().settings.Volume, 0);
    EXPECT_FALSE(w.Menu(QStringLiteral("mCVolume"), 1).Enabled);
    EXPECT_EQ(v.VolumeBarTicks, 5);
}

TEST_F(VolumeTest, TenthsRoundHalvesToEven) {
    std::vector<int> levels;
    for (int k = 0; k <= 10; ++k)
        levels.push_back(VolumeControl::TenthLevel(k));
    // A tenth is 25.5, so every odd one ends in a half: 25.5 goes up to 26 but 76.5 down to 76,
    // and 178.5 down to 178.
    EXPECT_THAT(levels, ElementsAre(0, 26, 51, 76, 102, 128, 153, 178, 204, 230, 255));
}

TEST_F(VolumeTest, MenusAreIgnoredWhileBusyAndTheBarWhileWorking) {
    p().volume.SetVolume(100, true);
    p().guards.Busy = true;
    p().volume.VolumeMenuClick(3);
    p().guards.Busy = false;
    p().guards.Working = true;
    // Position 10 would give level 20, so an unguarded bar would show. Busy is cleared first to
    // test Working alone.
    p().volume.VolumeBarMouse(10);
    EXPECT_EQ(p().settings.Volume, 100);
}

TEST_F(VolumeTest, VolumeBarClickSetsTheLevelAndTheClockHidesTheBarAfterFiveTicks) {
    StartClock();
    p().window.SetVisible(Control::ePic, VolumeBar, true);
    p().volume.VolumeBarMouse(63);
    EXPECT_EQ(p().settings.Volume, 63 * 255 / 127);
    RunSeconds(4);
    EXPECT_TRUE(p().window.Get(Control::ePic, VolumeBar).Visible);
    RunSeconds(1);
    EXPECT_FALSE(p().window.Get(Control::ePic, VolumeBar).Visible);
    // Past the bar's 127 pixels the level is held at 255; unlimited, 500 would give 1003.
    p().volume.VolumeBarMouse(500);
    EXPECT_EQ(p().settings.Volume, 255);
}

TEST_F(VolumeTest, FadeOutStepsDownByTwelveEveryTenthOfASecond) {
    const int channel = PlayFirst(255);
    const int start = clock.Hundredths();
    p().fades.FadeOut();
    // The fade waits before each step, so 255 itself comes after 0.1 s and the last level, 3,
    // after 2.2 s. No closing 0 is sent.
    EXPECT_THAT(LastArgs(LevelCall(channel)), ElementsAreArray(Range(255, 3, -12)));
    const std::vector<int> times = TimesOf(LevelCall(channel));
    for (size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(times[i], start + 10 * static_cast<int>(i + 1));
    EXPECT_FALSE(p().guards.FadeBusy);
}

TEST_F(VolumeTest, FadeInEndsAtExactlyTheVolume) {
    const int channel = PlayFirst(200);
    p().fades.FadeIn();
    // 200 is no multiple of 12: the last full step is 192, and a shorter one reaches the volume.
    std::vector<int> expected = Range(0, 192, 12);
    expected.push_back(200);
    EXPECT_THAT(LastArgs(LevelCall(channel)), ElementsAreArray(expected));
    EXPECT_EQ(sound.ChannelLevel(channel), 200);
}

TEST_F(VolumeTest, DuringAFadeASecondFadeIsDroppedAndAVolumeChangeWaitsForItsEnd) {
    const int channel = PlayFirst(120);
    bool once = false;
    clock.OnDoEvents = [&] {
        // The hook runs at every DoEvents, so the flag limits it to one call, made while the fade
        // is under way.
        if (once || !p().guards.FadeBusy) return;
        once = true;
        p().fades.FadeOut();            // dropped
        p().volume.SetVolume(60, true); // state and display only
    };
    p().fades.FadeIn();
    // The hook refers to local variables and must not outlive them.
    clock.OnDoEvents = nullptr;
    // The running fade keeps the target it began with and climbs past 60 to 120.
    std::vector<int> expected = Range(0, 120, 12);
    expected.push_back(60); // the end of the fade-in sets the new volume
    EXPECT_THAT(LastArgs(LevelCall(channel)), ElementsAreArray(expected));
    EXPECT_EQ(p().settings.Volume, 60);
}

// A crossfade from entry 1 into entry 2, started as the clock starts it (the song ends early).
class CrossfadeTest : public VolumeTest {
protected:
    struct Run {
        int previous, next, start;
    };
    // SongEnded returns only after the whole crossfade, so Channel gives the previous song's
    // channel before it and the new song's after it.
    Run CrossfadeAt(int volume) {
        p().settings.EndSongMode = 1;
        const int previous = PlayFirst(volume);
        p().guards.EndWatch = true;
        const int start = clock.Hundredths();
        p().songOrder.SongEnded(true, false);
        return {previous, Channel(), start};
    }
};

TEST_F(CrossfadeTest, At255TheNewSongRisesAloneThenBothMoveThenThePreviousFalls) {
    const Run run = CrossfadeAt(255);
    ASSERT_NE(run.previous, run.next);
    // New song: started silent, phase 1 up to 98 in steps of 7, phase 2 from 98 to 245, then 255.
    std::vector<int> rising{0};
    for (int h : Range(0, 98, 7))
        rising.push_back(h);
    // Phase 2 starts with an offset of 0, so 98 is sent twice. Its 22 steps end at 245, and the
    // final call adds the missing 10.
    for (int m : Range(0, 147, 7))
        rising.push_back(98 + m);
    rising.push_back(255);
    EXPECT_THAT(LastArgs(LevelCall(run.next)), ElementsAreArray(rising));
    // Previous song: plays on at 255 through phase 1, falls from 255 to 3 in phases 2 and 3, then 0.
    std::vector<int> falling = Range(255, 3, -7);
    falling.push_back(0);
    EXPECT_THAT(LastArgs(LevelCall(run.previous)), ElementsAreArray(falling));

    // 2 s of the previous song alone, then a step every 0.14 s; 52 steps in all.
    const std::vector<int> newTimes = TimesOf(LevelCall(run.next));
    const std::vector<int> oldTimes = TimesOf(LevelCall(run.previous));
    // Index 0 is the silent start, so index 1 is the first step: 200 hundredths of waiting plus
    // 14. Index 15 is the last step of phase 1.
    EXPECT_GE(newTimes[1] - run.start, 214);
    EXPECT_EQ(oldTimes[0] - newTimes[15], 14) << "phase 2 follows phase 1 by one step";
    EXPECT_EQ(oldTimes[36] - oldTimes[0], 36 * 14);

    EXPECT_FALSE(sound.ChannelPlaying(run.previous));
    EXPECT_EQ(sound.OpenStreams(), 1);
    EXPECT_TRUE(sound.ChannelPlaying(run.next));
    EXPECT_EQ(sound.ChannelLevel(run.next), 255);
    EXPECT_FALSE(p().guards.Crossfading);
    EXPECT_FALSE(p().guards.Busy);
    EXPECT_TRUE(p().guards.EndWatch);
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
    EXPECT_TRUE(view.SetupWindowsEnabled);
}

TEST_F(CrossfadeTest, At64PhaseOneHasFourteenStepsOfTwo) {
    const Run run = CrossfadeAt(64);
    const std::vector<int> rising = LastArgs(LevelCall(run.next));
    // The silent start, then 0, 2, ..., 26.
    EXPECT_THAT(std::vector<int>(rising.begin() + 1, rising.begin() + 15), ElementsAreArray(Range(0, 26, 2)));
    EXPECT_EQ(rising.back(), 64);
    EXPECT_EQ(LastArgs(LevelCall(run.previous)).back(), 0);
    EXPECT_FALSE(sound.ChannelPlaying(run.previous));
}

TEST_F(CrossfadeTest, BelowStepSizeThePreviousSongStillEndsStoppedAndTheNewPlaysAtVolume) {
    for (int volume : {20, 0}) {
        SCOPED_TRACE(volume);
        const Run run = CrossfadeAt(volume);
        EXPECT_FALSE(sound.ChannelPlaying(run.previous));
        EXPECT_EQ(sound.ChannelLevel(run.next), volume);
        EXPECT_TRUE(sound.ChannelPlaying(run.next));
        const std::vector<int> falling = LastArgs(LevelCall(run.previous));
        // Read backwards the levels must not decrease; equal neighbours and an empty list pass
        // too.
        EXPECT_TRUE(std::is_sorted(falling.rbegin(), falling.rend())) << "the previous song only falls";
        p().songControl.StopSong(false, false);
        p().play.Playing = false;
    }
}

} // namespace
