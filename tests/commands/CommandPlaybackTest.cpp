// Commands and keys that reach the song order and song control: playing, queueing and selecting
// entries, seeking; and the clock's re-entry flag.
#include "base/VirtualKeys.h"
#include "support/PlaybackFixture.h"

#include <algorithm>

namespace {

// Sends commands and keys to a six-row playlist, with headers at rows 0 and 4 and songs at 1, 2, 3
// and 5, then reads the playlist state and the recorded sound calls. An opened stream is the sign
// that something played, so tests of selecting and queueing expect that count to stay at zero.
// SetUp fixes the row numbers by the order in which it adds entries, and the tests use those
// numbers directly. Time is fake and moves when a test advances it.
class CommandPlayback : public PlaybackFixture {
protected:
    void SetUp() override {
        p().settings.Fading = false;
        p().settings.EndSongMode = 0;
        AddHeader("music"); // 0
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3"})
            AddStream(QLatin1String(name), 100000); // 1..3
        AddHeader("more");                          // 4
        AddStream(QStringLiteral("d.mp3"), 100000); // 5
    }
    int Opened() const { return Count("FSOUND_Stream_OpenFile("); }
    // Gives -1 for no selection and for several rows alike, so a command that adds to the
    // selection instead of moving it fails the comparison.
    int Selected() {
        const std::vector<int> rows = p().playlist.SelectedRows();
        return rows.size() == 1 ? rows.front() : -1;
    }
};

TEST_F(CommandPlayback, PlayItemCommandsFollowTheDoubleClickSettingInKioskMode) {
    p().switches.Locked = true;
    p().settings.PlaylistDoubleClick = 2;
    p().playlist.SelectEntry(2, false);
    p().commands.DoCommand(302, 0);
    p().commands.DoCommand(303, 0);
    EXPECT_EQ(Opened(), 0);
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    p().commands.DoCommand(304, 0); // play next: the selected entry is queued
    EXPECT_EQ(p().playlist.NextPath, MusicPath(QStringLiteral("b.mp3")));
    EXPECT_EQ(p().playlist.NextEntry, 2);
}

TEST_F(CommandPlayback, PlayItemSkipPlaysTheSelectedEntryAtOnce) {
    p().playlist.SelectEntry(3, false);
    p().commands.DoCommand(302, 0);
    EXPECT_EQ(p().playlist.CurrentEntry, 3);
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_Stream_OpenFile(\"/music/c.mp3\"").size(), 1u);
}

TEST_F(CommandPlayback, SelectionStepsSkipHeadersWrapAndDoNotPlay) {
    // 305 steps forward: from 3 over the header at 4 to 5, and from 5 round the end, past the
    // header at 0, to 1. 300 makes the same moves backward.
    const struct { int command, from, to; } cases[] = {{305, 3, 5}, {305, 5, 1}, {300, 5, 3}, {300, 1, 5}};
    for (const auto& c : cases) {
        p().playlist.SelectEntry(c.from, false);
        p().commands.DoCommand(c.command, 0);
        EXPECT_EQ(Selected(), c.to) << c.command << " from row " << c.from;
    }
    EXPECT_EQ(Opened(), 0);
}

TEST_F(CommandPlayback, RandomSelectionPicksASongAndDoesNotPlay) {
    // Two of the six rows are headers, so one draw could miss a fault by luck. An even draw over
    // all rows would avoid headers twenty times running only about three times in ten thousand.
    for (int i = 0; i < 20; ++i) {
        p().commands.DoCommand(307, 0);
        const int row = Selected();
        // Stops here on -1, which is no row that Kind could be asked about.
        ASSERT_GE(row, 0);
        EXPECT_NE(p().playlist.Kind(row), HeaderEntry);
    }
    EXPECT_EQ(Opened(), 0);
}

TEST_F(CommandPlayback, SeekCommandsAndArrowKeysStepThroughTheSong) {
    PlayEntry(1);
    const auto steps = [&] { return sound.CallsStartingWith("FSOUND_Stream_SetTime(").size(); };
    clock.Advance(100);
    p().commands.DoCommand(221, 0);
    EXPECT_EQ(steps(), 1u);
    clock.Advance(100);
    p().keys.Form_KeyDown(VirtualKey::Left, 0);
    EXPECT_EQ(steps(), 2u);
    clock.Advance(100);
    p().keys.Form_KeyDown(VirtualKey::Right, KeyShift::Shift); // swallowed, no seek
    EXPECT_EQ(steps(), 2u);
}

TEST_F(CommandPlayback, PlaylistKeysPlayOrQueueTheFocusRow) {
    p().playlist.SelectEntry(5, false);
    p().keys.lPlayList_KeyUp(VirtualKey::Letter('N'), 0);
    EXPECT_EQ(p().playlist.NextPath, MusicPath(QStringLiteral("d.mp3")));
    // Row 5 is still queued when "I" is pressed on row 2, so the checks below also show that the
    // focus row wins over the queued one.
    p().playlist.SelectEntry(2, false);
    p().keys.lPlayList_KeyUp(VirtualKey::Letter('I'), 0);
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
    EXPECT_TRUE(p().play.Playing);
}

TEST_F(CommandPlayback, AClockTickInsideAWaitOfTheClockIsSkipped) {
    // MiniDisk record mode: the tick that sees the end pauses three seconds, letting events run.
    // The ticks due meanwhile are skipped: the volume bar's countdown, which every tick that runs
    // counts down, stands still during the pause.
    p().settings.EndSongMode = 2;
    // Short enough for the end to fall within the ten seconds advanced below.
    sound.StreamLengths["/music/a.mp3"] = 2000;
    StartClock();
    PlayEntry(1);
    p().volume.VolumeBarTicks = 100;
    std::vector<int> duringPause;
    clock.OnDoEvents = [&] {
        // Samples are kept only while a tick is in progress, so events handled between ticks do
        // not count.
        if (p().timerProcedures.InClockTick) duringPause.push_back(p().volume.VolumeBarTicks);
    };
    clock.Advance(1000);
    // The fake clock lets events run once per hundredth, so three seconds give about 300 samples;
    // 250 leaves some slack. It must be an ASSERT, since front() below needs a non-empty list.
    ASSERT_GE(duringPause.size(), 250u); // the pause ran inside a tick
    EXPECT_EQ(std::count(duringPause.begin(), duringPause.end(), duringPause.front()),
              static_cast<long>(duringPause.size()));
    // Shows that ticks outside the pause do count down; without this, a countdown that never moved
    // would pass as well.
    EXPECT_LT(p().volume.VolumeBarTicks, 100);
}

} // namespace
