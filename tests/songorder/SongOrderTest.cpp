// Which song plays next: repeat modes, the play-next queue, the end-song modes, entries that fail
// to open, the ways of playing a chosen entry and starting by itself.
#include "support/PlaybackFixture.h"

#include <QFile>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Each test starts from a header in row 0 and four songs of 100 seconds in rows 1 to 4, with
// repeat all on and fading off, and then changes just the settings it is about. The songs are
// playlist entries without files on disk, so one that the engine refuses counts as missing.
class SongOrderTest : public PlaybackFixture {
protected:
    void SetUp() override {
        p().settings.Fading = false;
        p().settings.EndSongMode = 0;
        p().settings.RepeatMode = 1;
        p().settings.SkipLimits = {0, 0, 0, 0};
        AddHeader("music"); // 0
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "d.mp3"})
            AddStream(QLatin1String(name), 100000); // 1..4
    }
    // The songs opened, in order, by file name.
    std::vector<std::string> Opened() const {
        std::vector<std::string> names;
        // The prefix searched for is 31 characters long, up to and including "/music/", so the
        // name starts at 31 and runs to the closing quote. Files opened from another folder do not
        // show up in this list.
        for (const auto& call : sound.CallsStartingWith("FSOUND_Stream_OpenFile(\"/music/"))
            names.push_back(call.substr(31, call.find('"', 31) - 31));
        return names;
    }
    // Focuses row `row` of the playlist, as a click on it does.
    void Focus(int row) { p().playlist.SelectEntry(row, false); }
    SongOrder& order() { return p().songOrder; }
};

TEST_F(SongOrderTest, RepeatAllWrapsToTheFirstSongAndBackwardsSkipsTheHeader) {
    PlayEntry(3);
    // The path is 3, 4, then past the end and over the header to 1; the step back from 1 meets the
    // header at 0 and wraps to 4.
    order().PlayNext(+1, {.forced = true});
    order().PlayNext(+1, {.forced = true});
    EXPECT_EQ(p().playlist.CurrentEntry, 1) << "after the last entry comes the first song, not the header";
    order().PlayNext(-1, {.forced = true});
    EXPECT_EQ(p().playlist.CurrentEntry, 4);
    EXPECT_TRUE(order().MovingBack);
    EXPECT_THAT(Opened(), ElementsAre("c.mp3", "d.mp3", "a.mp3", "d.mp3"));
}

TEST_F(SongOrderTest, RepeatSinglePlaysTheSameSongAgainUnlessForcedOrQueued) {
    p().settings.RepeatMode = 0;
    p().settings.RemovePlayedSongs = true;
    StartClock();
    PlayEntry(2);
    // The song lasts 100 seconds, so 103 take it past its end once and b.mp3 is opened a second
    // time.
    RunSeconds(103);
    EXPECT_EQ(p().playlist.EntryCount(), 5) << "repeat single removes nothing";
    order().PlayNext(+1, {.forced = true});
    // The queue is a path together with its entry number. The step after it is not forced, so
    // without the queue repeat single would open c.mp3 again.
    p().playlist.NextPath = MusicPath(QStringLiteral("a.mp3"));
    p().playlist.NextEntry = 1;
    order().PlayNext(+1);
    EXPECT_THAT(Opened(), ElementsAre("b.mp3", "b.mp3", "c.mp3", "a.mp3"));
}

TEST_F(SongOrderTest, AOneSongPlaylistPlaysItsSongAgainInRepeatAll) {
    // Without a header the song itself is entry 0, so the next song and the current one are the
    // same entry. Its 10 seconds end once within the 13.
    p().playlist.Clear();
    AddStream("only.wav", 10000);
    StartClock();
    PlayEntry(0);
    RunSeconds(13);
    EXPECT_THAT(Opened(), ElementsAre("only.wav", "only.wav"));
    EXPECT_TRUE(p().play.Playing);
}

TEST_F(SongOrderTest, RandomModeStartsFromARandomEntryAndNeverPlaysAHeader) {
    p().settings.RepeatMode = 2;
    for (int i = 0; i < 200; ++i) {
        const int r = order().RandomEntry();
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 4);
        clock.Advance(7);
    }
    // RandomEntry was checked on its own above; this checks that PlayNext in random mode keeps off
    // the header too.
    PlayEntry(1);
    for (int i = 0; i < 20; ++i) {
        order().PlayNext(+1, {.forced = true});
        ASSERT_NE(p().playlist.Kind(p().playlist.CurrentEntry), HeaderEntry);
    }
}

TEST_F(SongOrderTest, TheQueueBeatsTheRepeatModeButNotAStepBack) {
    PlayEntry(1);
    order().QueueEntry(3);
    // Repeat single would replay entry 1, yet the queued entry 3 plays and the queue is empty
    // afterwards.
    p().settings.RepeatMode = 0;
    order().PlayNext(+1);
    EXPECT_EQ(p().playlist.CurrentEntry, 3);
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    p().settings.RepeatMode = 1;
    // From entry 3 a step back gives 2, while the queue names 1, so the result shows which of them
    // won.
    order().QueueEntry(1);
    order().PlayNext(-1, {.forced = true});
    EXPECT_EQ(p().playlist.CurrentEntry, 2) << "going back drops the queue";
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    EXPECT_THAT(Opened(), ElementsAre("a.mp3", "c.mp3", "b.mp3"));
}

TEST_F(SongOrderTest, AQueuedEntryThatWasRemovedIsDroppedAndTheOrderGoesOn) {
    PlayEntry(1);
    order().QueueEntry(3);
    // Removing the entry empties the queue at once, before PlayNext is asked for anything.
    p().playlist.RemoveEntry(3);
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    order().PlayNext(+1);
    EXPECT_EQ(p().playlist.Path(p().playlist.CurrentEntry), MusicPath(QStringLiteral("b.mp3")));
}

TEST_F(SongOrderTest, AQueuedPathNoLongerInThePlaylistDoesNotReplayTheCurrentSong) {
    PlayEntry(1);
    // The path decides, not the number: entry 4 exists but holds d.mp3, so neither it nor the
    // current song is played and the order goes on from 1 to 2.
    p().playlist.NextPath = MusicPath(QStringLiteral("elsewhere.mp3"));
    p().playlist.NextEntry = 4;
    order().PlayNext(+1);
    EXPECT_THAT(Opened(), ElementsAre("a.mp3", "b.mp3"));
}

TEST_F(SongOrderTest, ASongThatEndsIsRemovedWithRemovePlayedSongs) {
    p().settings.RemovePlayedSongs = true;
    StartClock();
    PlayEntry(2);
    RunSeconds(103);
    EXPECT_EQ(p().playlist.EntryCount(), 4);
    EXPECT_EQ(p().play.SongPath, MusicPath(QStringLiteral("c.mp3")));
    // Once b.mp3 is gone, c.mp3 slides from row 3 into row 2. The current entry therefore keeps
    // its number although the song is another one; stepping on as well would skip c.mp3.
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
}

TEST_F(SongOrderTest, StopAfterEachSongMakesTheNextEntryCurrentWithoutStartingIt) {
    p().settings.EndSongMode = 3;
    StartClock();
    PlayEntry(1);
    RunSeconds(110);
    EXPECT_FALSE(p().play.Playing);
    EXPECT_EQ(p().play.SongKind, NoSong);
    // The next song is current and its title is shown, but the engine has not opened it; that
    // happens when PlayControl is called below.
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
    EXPECT_EQ(p().play.SongTitle, QStringLiteral("b.mp3"));
    EXPECT_FALSE(p().play.AutoPlayArmed) << "nothing restarts by itself";
    EXPECT_THAT(Opened(), ElementsAre("a.mp3"));
    p().songControl.PlayControl();
    EXPECT_THAT(Opened(), ElementsAre("a.mp3", "b.mp3"));
}

TEST_F(SongOrderTest, MiniDiskModePausesThreeSecondsWithTheStopControlLit) {
    p().settings.EndSongMode = 2;
    StartClock();
    PlayEntry(1);
    bool litWhileSilent = false;
    // The pause is over by the time RunSeconds returns, so its state has to be caught from inside,
    // while the player waits with Busy set and no song open.
    clock.OnDoEvents = [&] {
        if (p().window.Get(Control::eLabel, StopLabel).Highlighted && p().play.SongKind == NoSong &&
            p().guards.Busy)
            litWhileSilent = true;
    };
    RunSeconds(110);
    clock.OnDoEvents = nullptr;
    const std::vector<int> opened = TimesOf("FSOUND_Stream_OpenFile");
    const std::vector<int> closed = TimesOf("FSOUND_Stream_Close");
    ASSERT_EQ(opened.size(), 2u);
    // One close against two opens: the second song is still playing at the end of the run.
    ASSERT_EQ(closed.size(), 1u);
    // Times are in hundredths of a second, so the gap is 3 seconds with a tenth to spare.
    EXPECT_GE(opened[1] - closed[0], 300);
    EXPECT_LE(opened[1] - closed[0], 310);
    EXPECT_TRUE(litWhileSilent);
    EXPECT_FALSE(p().window.Get(Control::eLabel, StopLabel).Highlighted);
    EXPECT_TRUE(p().play.Playing);
}

TEST_F(SongOrderTest, APlaylistWhoseSongsAllFailStopsAfterAboutThreeSeconds) {
    // The files are there (so nothing is removed) but the engine cannot open them.
    p().playlist.Clear();
    p().playlist.CurrentEntry = 0;
    AddHeader("music");
    for (const char* name : {"x.mp3", "y.mp3", "z.mp3"}) {
        const QString path = WriteFile(QLatin1String(name), "not audio");
        sound.Unopenable.insert(path.toStdString());
        AddEntry(StreamSong, path, QStringLiteral("    ") + QLatin1String(name));
    }
    // The fake clock moves on while the player waits between attempts, so the time PlayEntry takes
    // can be measured. Repeat all would otherwise go round the three songs without end.
    const int start = clock.Hundredths();
    PlayEntry(1);
    const int elapsed = clock.Hundredths() - start;
    EXPECT_FALSE(p().play.Playing);
    EXPECT_GE(elapsed, 300);
    EXPECT_LE(elapsed, 320);
    EXPECT_EQ(p().playlist.EntryCount(), 4);
}

TEST_F(SongOrderTest, MissingFilesAreRemovedAndTheNextSongPlays) {
    sound.Unopenable.insert(MusicPath(QStringLiteral("b.mp3")).toStdString());
    sound.Unopenable.insert(MusicPath(QStringLiteral("c.mp3")).toStdString());
    PlayEntry(2);
    // Five entries lose b.mp3 and c.mp3; the header, a.mp3 and d.mp3 remain, which puts d.mp3 in
    // row 2.
    EXPECT_EQ(p().playlist.EntryCount(), 3);
    EXPECT_EQ(p().play.SongPath, MusicPath(QStringLiteral("d.mp3")));
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
}

TEST_F(SongOrderTest, AMissingCdTrackIsRemovedAndOneOnTheDiscIsKept) {
    p().playlist.Clear();
    AddHeader("D:");
    AddCdTrack('D', 2, 1000);
    AddCdTrack('D', 9, 1000);
    sound.CdTrackLengths.erase(9); // the disc has two tracks
    // Playing fails for both tracks, so a failure alone must not cost an entry its place; what
    // counts is whether the disc has the track.
    sound.Results["FSOUND_CD_Play"] = 0;
    p().play.Playing = true;
    // Track 2 is checked first and stays, so row 2 still means track 9 in the second call.
    p().songOrder.CheckMissing(1);
    p().songOrder.CheckMissing(2);
    EXPECT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_EQ(p().playlist.Path(1), QStringLiteral("D:/Track02.cda"));
}

TEST_F(SongOrderTest, AnAutorefreshEntryThatFailsRescansInsteadOfBeingRemoved) {
    p().playlist.Append(Playlist::MakeRecord(StreamSong, true, QStringLiteral("/gone/x.mp3")),
                        QStringLiteral("    x.mp3"));
    // The two lists run in parallel: one folder, and one flag for its subfolders.
    p().autoRefresh.RefreshDir = {QStringLiteral("/gone")};
    p().autoRefresh.RefreshSubdirs = {true};
    // The clock is moved on before the check so that a rescan leaves a different time behind.
    const int before = p().autoRefresher.LastAutoRefreshTime;
    clock.Advance(5);
    order().CheckMissing(5);
    // The folder is gone, and with it the entry the refresh made from it.
    EXPECT_EQ(p().playlist.EntryCount(), 5);
    EXPECT_NE(p().autoRefresher.LastAutoRefreshTime, before);
    EXPECT_FALSE(p().guards.Refreshing);
}

class ChosenEntryTest : public SongOrderTest {};

// The three settings are tried in a row on one running player. The clock moves 25 hundredths
// before the second and third double click because one that follows too soon is ignored. b.mp3 is
// still queued when d.mp3 is chosen, and choosing d.mp3 must replace it: b.mp3 is never opened.
TEST_F(ChosenEntryTest, DoubleClickPlaysTheRowAsPlaylistDoubleClickSays) {
    StartClock();
    PlayEntry(1);
    // Skip: at once.
    p().settings.PlaylistDoubleClick = 0;
    Focus(3);
    order().PlaylistDoubleClick();
    EXPECT_EQ(p().play.SongPath, MusicPath(QStringLiteral("c.mp3")));
    // Play next: queued, the song goes on.
    clock.Advance(25);
    p().settings.PlaylistDoubleClick = 2;
    Focus(2);
    order().PlaylistDoubleClick();
    EXPECT_EQ(p().play.SongPath, MusicPath(QStringLiteral("c.mp3")));
    EXPECT_EQ(p().playlist.NextPath, MusicPath(QStringLiteral("b.mp3")));
    // End song: the current song ends now and the chosen one follows.
    clock.Advance(25);
    p().settings.PlaylistDoubleClick = 1;
    Focus(4);
    order().PlaylistDoubleClick();
    EXPECT_EQ(p().play.SongPath, MusicPath(QStringLiteral("d.mp3")));
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    EXPECT_THAT(Opened(), ElementsAre("a.mp3", "c.mp3", "d.mp3"));
}

TEST_F(ChosenEntryTest, ADoubleClickWithinTwoTenthsOrOnAHeaderIsIgnored) {
    PlayEntry(1);
    p().settings.PlaylistDoubleClick = 0;
    clock.Advance(25);
    Focus(2);
    order().PlaylistDoubleClick();
    clock.Advance(10);
    // Only 10 hundredths have passed since the accepted double click, so c.mp3 is not played.
    Focus(3);
    order().PlaylistDoubleClick();
    clock.Advance(25);
    // By now enough time has passed; this one is ignored because row 0 is a header.
    Focus(0);
    order().PlaylistDoubleClick();
    EXPECT_THAT(Opened(), ElementsAre("a.mp3", "b.mp3"));
}

TEST_F(ChosenEntryTest, WhileStoppedEveryWayButPlayNextStartsTheRow) {
    Focus(3);
    // There is no song to end, so the chosen row starts right away.
    order().PlayChosenEntry(ChosenPlay::EndSong, false);
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(p().play.SongPath, MusicPath(QStringLiteral("c.mp3")));
    p().songControl.StopSong(false, false);
    p().play.Playing = false;
    Focus(4);
    // Play next only fills the queue and leaves the player stopped.
    order().PlayChosenEntry(ChosenPlay::PlayNext, false);
    EXPECT_FALSE(p().play.Playing);
    EXPECT_EQ(p().playlist.NextPath, MusicPath(QStringLiteral("d.mp3")));
}

TEST_F(SongOrderTest, AutoStartPressesPlayWhenEntriesArriveAndNotAfterTheUserStopped) {
    // Automatic starting is armed from the outset: nothing in the test sets the flag before this
    // call.
    order().AutoStart();
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(p().play.IdleSince, clock.Hundredths());
    p().songControl.StopSong(false, false);
    p().play.Playing = false;
    // Clearing the flag stands for the user's stop; with entries in the list and nothing playing,
    // it alone holds AutoStart back.
    p().play.AutoPlayArmed = false;
    order().AutoStart();
    EXPECT_FALSE(p().play.Playing);
}

TEST_F(SongOrderTest, WhileBusyOrWorkingNextIsDropped) {
    PlayEntry(1);
    // Each guard is tried alone. The request is dropped, not put off: after both flags are
    // cleared, entry 1 is still current and nothing more was opened.
    for (bool* flag : {&p().guards.Busy, &p().guards.Working}) {
        *flag = true;
        order().PlayNext(+1, {.forced = true});
        *flag = false;
    }
    EXPECT_EQ(p().playlist.CurrentEntry, 1);
    EXPECT_THAT(Opened(), ElementsAre("a.mp3"));
}

} // namespace
