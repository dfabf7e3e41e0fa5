// The playback clock: end detection per kind, crossfade starts, skip limits, the title line and
// automatic playback, with songs that move on with the fake clock.
#include "support/PlaybackFixture.h"

#include <functional>
#include <gmock/gmock.h>

namespace {

class PlaybackClockTest : public PlaybackFixture {
protected:
    void SetUp() override {
        p().settings.Volume = 255;
        p().settings.Fading = true;
        p().settings.EndSongMode = 1;
        p().settings.RepeatMode = 1;
        p().settings.SkipLimits = {0, 0, 0, 0};
        AddHeader("music");
    }
    // Index of the first recorded call starting with `prefix`, or -1.
    int FirstCall(const std::string& prefix, size_t from = 0) const {
        for (size_t i = from; i < sound.Calls.size(); ++i)
            if (sound.Calls[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
        return -1;
    }
    int LastCallBefore(const std::string& prefix, int before) const {
        for (int i = before - 1; i >= 0; --i)
            if (sound.Calls[i].rfind(prefix, 0) == 0) return i;
        return -1;
    }
    int TimeOf(int call) const { return sound.CallTimes.at(call); }
};

TEST_F(PlaybackClockTest, A100SecondStreamCrossfadesWhenTwelveToEighteenSecondsAreLeft) {
    AddStream("a.mp3", 100000);
    AddStream("b.mp3", 100000);
    StartClock();
    PlayEntry(1);
    const int started = TimeOf(FirstCall("FSOUND_SetPaused"));
    RunSeconds(100);
    const int openB = FirstCall("FSOUND_Stream_OpenFile(\"/music/b.mp3\"");
    ASSERT_GE(openB, 0);
    // The tick that started it read the position of a.mp3 last.
    const int tick = LastCallBefore("FSOUND_Stream_GetTime", openB);
    const int played = (TimeOf(tick) - started) * 10;
    EXPECT_GT(played, 82000);
    EXPECT_LE(played, 88000);
    EXPECT_EQ(p().play.PrevKind, NoSong) << "the previous song was stopped";
    // No tick ran while the crossfade waited: nested ticks are skipped.
    const int done = FirstCall("FSOUND_Stream_Close", openB);
    ASSERT_GE(done, 0);
    const int nextTick = FirstCall("FSOUND_Stream_GetTime", openB);
    EXPECT_TRUE(nextTick < 0 || nextTick > done);
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
    EXPECT_TRUE(sound.ChannelPlaying(Channel()));
    EXPECT_EQ(sound.ChannelLevel(Channel()), 255);
}

TEST_F(PlaybackClockTest, A50SecondStreamEndsWhenItsPositionStopsAndTheNextFollowsWithoutCrossfade) {
    AddStream("a.mp3", 50000);
    AddStream("b.mp3", 50000);
    StartClock();
    PlayEntry(1);
    const int started = TimeOf(FirstCall("FSOUND_SetPaused"));
    RunSeconds(55);
    const int openB = FirstCall("FSOUND_Stream_OpenFile(\"/music/b.mp3\"");
    ASSERT_GE(openB, 0);
    // The end is seen once the position has stood still for a tick; the ended song then fades out
    // (Fading is on) and the next one opens at the following tick.
    EXPECT_GE(TimeOf(openB) - started, 5000 + 100);
    EXPECT_LE(TimeOf(openB) - started, 5000 + 200 + 250 + 100);
    EXPECT_EQ(LastArgs(LevelCall(Channel())).front(), 255)
        << "no crossfade: the new song starts at full level";
    EXPECT_FALSE(p().guards.Crossfading);
}

TEST_F(PlaybackClockTest, AStopDuringTheFadeOutOfASongChangeLeavesTheClockWatchingLaterSongs) {
    AddStream("a.mp3", 50000);
    AddStream("b.mp3", 50000);
    AddStream("c.mp3", 50000);
    p().settings.EndSongMode = 0;
    StartClock();
    PlayEntry(1);
    RunSeconds(5);
    // Next, then Stop while the old song is still fading out, then Play.
    const int next = clock.Hundredths();
    bool stopped = false;
    clock.OnDoEvents = [&] {
        if (!stopped && p().guards.FadeBusy && Clock::Elapsed(next, clock.Hundredths()) >= 30) {
            stopped = true;
            p().commands.DoCommand(203, 0);
        }
    };
    p().commands.DoCommand(204, 0);
    clock.OnDoEvents = nullptr;
    ASSERT_TRUE(stopped);
    EXPECT_FALSE(p().play.Playing);
    EXPECT_NE(p().guards.SwitchState, 1) << "no fade-out is left for the clock to wait for";
    p().commands.DoCommand(201, 0);
    ASSERT_EQ(p().playlist.CurrentEntry, 2);
    ASSERT_TRUE(p().play.Playing);
    // The clock shows the time, finds the end of b.mp3 and starts c.mp3.
    RunSeconds(2);
    EXPECT_NE(p().window.Get(Control::eLabel, TitleLabel).Caption, QStringLiteral(" b.mp3"));
    RunSeconds(55);
    EXPECT_EQ(Count("FSOUND_Stream_OpenFile(\"/music/c.mp3\""), 1);
    EXPECT_EQ(p().playlist.CurrentEntry, 3);
}

TEST_F(PlaybackClockTest, AModuleOfTwelveOrdersStartsItsCrossfadeAtOrderTen) {
    AddModule("a.xm", 12);
    AddModule("b.xm", 12);
    StartClock();
    PlayEntry(1);
    const int started = TimeOf(FirstCall("FMUSIC_PlaySong"));
    RunSeconds(110);
    const int loadB = FirstCall("FMUSIC_LoadSong(\"/music/b.xm\")");
    ASSERT_GE(loadB, 0);
    const int elapsed = TimeOf(loadB) - started;
    EXPECT_GE(elapsed, 10000) << "order 10 starts after ten orders of 10 s";
    EXPECT_LE(elapsed, 10100);
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
}

TEST_F(PlaybackClockTest, ALoopingModuleNeverEndsAndAFinishedOneDoes) {
    AddModule("a.mod", 3);
    AddStream("b.wav", 100000);
    p().settings.EndSongMode = 0;
    p().settings.Fading = false;
    p().settings.RepeatMode = 0;
    StartClock();
    PlayEntry(1);
    RunSeconds(100);
    EXPECT_EQ(p().playlist.CurrentEntry, 1);
    EXPECT_EQ(Count("FMUSIC_LoadSong"), 1) << "repeat single loops the module instead of reopening it";
    p().settings.RepeatMode = 1;
    p().songControl.ApplyRepeatMode();
    RunSeconds(32);
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
}

TEST_F(PlaybackClockTest, ACdTrackEndsWhenItsTimeStopsMoving) {
    AddCdTrack('D', 1, 30000);
    AddStream("b.wav", 100000);
    p().settings.Fading = false;
    StartClock();
    PlayEntry(1);
    RunSeconds(33);
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
    EXPECT_EQ(p().play.SongKind, StreamKind);
}

TEST_F(PlaybackClockTest, TheEnginesReportOfAnEndChangesTheSongWithoutWaitingForTheTick) {
    AddStream("a.wav", 3000);
    AddModule("b.mod", 1); // one order of 10 s
    AddCdTrack('D', 1, 3000);
    AddStream("c.wav", 100000);
    p().settings.EndSongMode = 0;
    p().settings.Fading = false;
    p().sound.InitSound(false);
    sound.ReportsEnds = true;
    clock.AdvanceStep = 1; // the engine's news runs between steps of 10 ms, as in the event loop
    StartClock();
    const int started = clock.Hundredths();
    PlayEntry(1);
    RunSeconds(20);
    // Each song is followed as soon as it ends; the clock alone sees a stream or track end only
    // once its position has stood still for a whole tick.
    struct Next {
        const char* call;
        int endsAt; // hundredths after the start
    } order[] = {{"FMUSIC_PlaySong", 300},
                 {"FSOUND_CD_Play(D,1)", 1300},
                 {"FSOUND_Stream_OpenFile(\"/music/c.wav\"", 1600}};
    for (const Next& next : order) {
        const int call = FirstCall(next.call);
        ASSERT_GE(call, 0) << next.call;
        EXPECT_GE(TimeOf(call) - started, next.endsAt) << next.call;
        EXPECT_LE(TimeOf(call) - started, next.endsAt + 30) << next.call;
    }
    EXPECT_EQ(p().playlist.CurrentEntry, 4);
}

TEST_F(PlaybackClockTest, AReportOfAnEndIsActedOnOnlyForTheCurrentSongWhenNothingHoldsTheClock) {
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<std::pair<int, int>()> report; // kind and id
        bool ends;
    } cases[] = {
        {"the current stream", [] {},
         [&] {
             return std::pair{int{velloria::EndedStream}, p().play.SongHandle};
         },
         true},
        {"another stream", [] {},
         [&] {
             return std::pair{int{velloria::EndedStream}, p().play.SongHandle + 1};
         },
         false},
        {"a module of the same handle", [] {},
         [&] {
             return std::pair{int{velloria::EndedModule}, p().play.SongHandle};
         },
         false},
        {"while paused", [&] { p().songControl.TogglePause(); },
         [&] {
             return std::pair{int{velloria::EndedStream}, p().play.SongHandle};
         },
         false},
        {"while busy", [&] { p().SetBusy(true); },
         [&] {
             return std::pair{int{velloria::EndedStream}, p().play.SongHandle};
         },
         false},
        {"while a tick runs", [&] { p().timerProcedures.InClockTick = true; },
         [&] {
             return std::pair{int{velloria::EndedStream}, p().play.SongHandle};
         },
         false},
        {"before the clock runs", [&] { clock.KillTimer(ClockTimerId); },
         [&] {
             return std::pair{int{velloria::EndedStream}, p().play.SongHandle};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player& player = FreshPlayer();
        AddHeader("music");
        AddStream("a.wav", 100000);
        AddStream("b.wav", 100000);
        player.settings.EndSongMode = 0;
        player.settings.Fading = false;
        player.settings.RepeatMode = 1;
        StartClock();
        PlayEntry(1);
        RunSeconds(2);
        c.before();
        const auto [kind, id] = c.report();
        player.timerProcedures.SongEndProc(kind, id);
        EXPECT_EQ(player.playlist.CurrentEntry, c.ends ? 2 : 1);
    }
}

TEST_F(PlaybackClockTest, ASkipLimitCountsFromTheLastResume) {
    AddStream("a.mp3", 300000);
    AddStream("b.mp3", 300000);
    p().settings.EndSongMode = 0;
    p().settings.Fading = false;
    p().settings.SkipStreams() = 5; // half a minute
    StartClock();
    PlayEntry(1);
    RunSeconds(20);
    p().songControl.TogglePause();
    RunSeconds(60);
    p().songControl.TogglePause();
    RunSeconds(25);
    EXPECT_EQ(p().playlist.CurrentEntry, 1) << "20 s before the pause do not count";
    RunSeconds(7);
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
    EXPECT_EQ(Count("FSOUND_Stream_OpenFile(\"/music/b.mp3\""), 1);
}

TEST_F(PlaybackClockTest, SkipLimitAndIdleTimeLastAsLongWhenTheyPassMidnight) {
    AddStream("a.mp3", 300000);
    AddStream("b.mp3", 300000);
    p().settings.EndSongMode = 0;
    p().settings.Fading = false;
    p().settings.SkipStreams() = 5; // half a minute
    // Sets the time of day with the playback clock held, stopped and idle from then on.
    auto stoppedAt = [&](int timeOfDay) {
        clock.KillTimer(ClockTimerId);
        p().play.Playing = false;
        p().songControl.StopSong(false, false);
        clock.Advance(Clock::Since(clock.Hundredths(), timeOfDay));
        p().play.IdleSince = clock.Hundredths();
        StartClock();
    };
    const int noon = 12 * 360000, day = Clock::DayHundredths;
    for (const int startAt : {noon, day - 1000}) { // noon, ten seconds before midnight
        SCOPED_TRACE(startAt);
        stoppedAt(startAt);
        PlayEntry(1);
        RunSeconds(25);
        EXPECT_EQ(p().playlist.CurrentEntry, 1) << "25 s of a 30 s limit";
        RunSeconds(7);
        EXPECT_EQ(p().playlist.CurrentEntry, 2);
    }
    for (const int idleFrom : {noon, day - 3000}) { // noon, half a minute before midnight
        SCOPED_TRACE(idleFrom);
        stoppedAt(idleFrom);
        RunSeconds(55);
        EXPECT_FALSE(p().play.Playing) << "55 s of the minute without play";
        RunSeconds(7);
        EXPECT_TRUE(p().play.Playing);
    }
}

TEST_F(PlaybackClockTest, RepeatSingleIsNeverSkipped) {
    AddStream("a.mp3", 300000);
    AddStream("b.mp3", 300000);
    p().settings.RepeatMode = 0;
    p().settings.SkipStreams() = 5;
    StartClock();
    PlayEntry(1);
    RunSeconds(120);
    EXPECT_EQ(p().playlist.CurrentEntry, 1);
    EXPECT_EQ(Count("FSOUND_Stream_OpenFile"), 1);
}

TEST_F(PlaybackClockTest, TitleLineShowsRemainingOrElapsedTimeAndTheBarFills) {
    AddStream("a.mp3", 205000);
    StartClock();
    PlayEntry(1);
    const int stream = p().play.SongHandle;
    struct Case {
        bool elapsed;
        int position;
        const char* shown;
    } cases[] = {{false, 60000, " 2:25  -  a.mp3"},
                 {true, 60000, " 1:00  -  a.mp3"},
                 {true, 7500, " 0:07  -  a.mp3"},
                 {false, 0, " a.mp3"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        p().settings.ShowElapsedTime = c.elapsed;
        sound.FSOUND_SetPaused(Channel(), true); // hold the position still for the tick
        sound.FSOUND_Stream_SetTime(stream, c.position);
        p().play.ShownPosition = -1;
        RunSeconds(1);
        EXPECT_EQ(p().window.Get(Control::eLabel, TitleLabel).Caption, QLatin1String(c.shown));
        EXPECT_EQ(p().window.Get(Control::ePic, PositionBar).Value, c.position * 361LL / 205000);
    }
    EXPECT_EQ(PlaybackClock::TimeText(187, QStringLiteral("x")), QStringLiteral(" 3:07  -  x"));
}

TEST_F(PlaybackClockTest, PlaybackStoppedByItselfRestartsAfterAMinuteButNotAfterTheUserStopped) {
    AddStream("a.mp3", 300000);
    StartClock();
    p().play.IdleSince = clock.Hundredths();
    RunSeconds(59);
    EXPECT_FALSE(p().play.Playing);
    RunSeconds(3);
    EXPECT_TRUE(p().play.Playing) << "AutoPlay restarts after 60 s idle";
    // The user stops: the stop control clears AutoPlayArmed.
    p().play.Playing = false;
    p().songControl.StopSong(true, false);
    p().play.AutoPlayArmed = false;
    RunSeconds(120);
    EXPECT_FALSE(p().play.Playing);
}

TEST_F(PlaybackClockTest, TrayIconAndAutorefreshRunOnTheirIntervals) {
    AddStream("a.mp3", 300000);
    p().settings.ShowTrayIcon = true;
    p().tray.TrayRefreshTime = clock.Seconds();
    p().autoRefresh.RefreshMinutes = 2;
    p().autoRefresh.RefreshDir = {MusicPath(QStringLiteral("new"))};
    p().autoRefresh.RefreshSubdirs = {true};
    p().autoRefresher.LastAutoRefreshTime = clock.Hundredths();
    const int start = clock.Hundredths();
    StartClock();
    RunSeconds(300);
    EXPECT_EQ(p().tray.TrayRefreshTime * 100, start) << "not yet: 300 s are not more than 300 s";
    // Every tick more than two minutes after the last refresh ended refreshes again (at 121 s and
    // 242 s); the refresh lets events run, so it ends a little after its tick began.
    EXPECT_GE(p().autoRefresher.LastAutoRefreshTime, start + 24200);
    EXPECT_LT(p().autoRefresher.LastAutoRefreshTime, start + 24300);
    RunSeconds(1);
    EXPECT_EQ(p().tray.TrayRefreshTime * 100, start + 30100);
}

} // namespace

// The fixture's fresh player gets a fresh clock; songs must still move on with it.
TEST_F(PlaybackClockTest, OnAFreshPlayerTheSongMovesOnWithTheFreshClock) {
    FreshPlayer();
    SetUp();
    AddStream("a.mp3", 100000);
    AddStream("b.mp3", 100000);
    StartClock();
    PlayEntry(1);
    RunSeconds(30);
    EXPECT_EQ(p().playlist.CurrentEntry, 1) << "a song whose position stands still looks ended";
    const int position = sound.FSOUND_Stream_GetTime(p().play.SongHandle);
    EXPECT_GE(position, 28000);
    EXPECT_LE(position, 31000);
}
