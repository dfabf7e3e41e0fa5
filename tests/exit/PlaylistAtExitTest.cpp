// What the exit does to the playlist before it is saved: the played song removed by the rules, a
// queued song made the current entry; nothing in kiosk mode or with "/NOSAVELIST".
#include "ExitFixture.h"

namespace {

// Closes a started player and then looks at the playlist in memory, not at the saved file. The
// list is filled after the start, then the repeat mode, queue or removal setting is adjusted;
// entry count, current entry and song path show what the exit changed. Fill turns removal of
// played songs on, so a test that wants none has to switch it off afterwards.
class PlaylistAtExit : public ExitFixture {
protected:
    // A header and four songs; song "b" (entry 2) is the current one and played.
    void Fill() {
        AddEntry(HeaderEntry, QStringLiteral("/music"), QStringLiteral("» /music"));
        for (const char* name : {"a", "b", "c", "d"})
            AddEntry(StreamSong, QStringLiteral("/music/%1.mp3").arg(QLatin1String(name)),
                     QStringLiteral("  %1.mp3").arg(QLatin1String(name)));
        p().playlist.CurrentEntry = 2;
        p().play.SongPath = QStringLiteral("/music/b.mp3");
        p().settings.RemovePlayedSongs = true;
    }
    // Stores index and path together, because the exit goes by the path when the index no longer
    // fits.
    void Queue(int entry) {
        p().playlist.NextEntry = entry;
        p().playlist.NextPath = p().playlist.Path(entry);
    }
    // A result of 0 is read as not found. That works because Fill puts the header at 0; a song in
    // that place would count as missing.
    bool Holds(const char* name) {
        return p().playlist.FindEntry(QStringLiteral("/music/%1.mp3").arg(QLatin1String(name)), QString()) !=
               0;
    }
};

TEST_F(PlaylistAtExit, RepeatSingleWithNothingQueuedKeepsThePlayedSong) {
    StartPlayer();
    Fill();
    p().settings.RepeatMode = 0;
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_TRUE(Holds("b"));
    EXPECT_EQ(p().playlist.EntryCount(), 5);
}

TEST_F(PlaylistAtExit, RepeatAllRemovesThePlayedSong) {
    StartPlayer();
    Fill();
    p().settings.RepeatMode = 1;
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_FALSE(Holds("b"));
    EXPECT_EQ(p().playlist.EntryCount(), 4);
}

TEST_F(PlaylistAtExit, AQueuedSongBecomesTheCurrentEntry) {
    StartPlayer();
    Fill();
    p().settings.RepeatMode = 0; // the queue alone lets the played song go
    Queue(4);
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_FALSE(Holds("b"));
    EXPECT_EQ(p().playlist.Path(p().playlist.CurrentEntry), QStringLiteral("/music/d.mp3"));
    // "d" was queued at 4; taking out "b" at 2 moves it up to 3.
    EXPECT_EQ(p().playlist.CurrentEntry, 3);
    EXPECT_EQ(p().play.SongPath, QStringLiteral("/music/d.mp3"));
}

TEST_F(PlaylistAtExit, AQueuedSongWhoseIndexMovedIsFoundByItsPath) {
    StartPlayer();
    Fill();
    // Without removal no rows shift, so the 3 expected below comes from the path of "c", not from
    // the stale index.
    p().settings.RemovePlayedSongs = false;
    p().playlist.NextEntry = 1; // stale: entry 1 is "a"
    p().playlist.NextPath = QStringLiteral("/music/c.mp3");
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_EQ(p().playlist.CurrentEntry, 3);
    EXPECT_EQ(p().play.SongPath, QStringLiteral("/music/c.mp3"));
}

TEST_F(PlaylistAtExit, TheFirstEntryIsNeverRemoved) {
    StartPlayer();
    // With no header the played song sits at entry 0, where Holds would report it missing; hence
    // the check by count.
    for (const char* name : {"a", "b"})
        AddEntry(StreamSong, QStringLiteral("/music/%1.mp3").arg(QLatin1String(name)), QLatin1String(name));
    p().play.SongPath = QStringLiteral("/music/a.mp3");
    p().settings.RemovePlayedSongs = true;
    p().settings.RepeatMode = 2;
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_EQ(p().playlist.EntryCount(), 2);
}

TEST_F(PlaylistAtExit, KioskModeAndNoSaveListLeaveThePlaylistAlone) {
    for (const char* sw : {"/KIOSK", "/NOSAVELIST"}) {
        // The fixture's constructor wired only the first player, so each new one needs the sound
        // library and services attached before it starts.
        player = std::make_unique<Player>(clock, view);
        p().sound.UseLibrary(&sound);
        p().system.messages = &messages;
        p().system.keys = &keys;
        p().system.session = &session;
        StartPlayer({QLatin1String(sw)});
        Fill();
        Queue(4);
        // Repeat all and the queued song would each let "b" go, so it is the switch that keeps it.
        p().settings.RepeatMode = 1;
        ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose)) << sw;
        EXPECT_TRUE(Holds("b")) << sw;
        EXPECT_EQ(p().playlist.CurrentEntry, 2) << sw;
    }
}

} // namespace
