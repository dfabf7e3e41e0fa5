#include "PlaylistTestSupport.h"
#include "base/TextTable.h"

#include <functional>

namespace {

using PlainM3u = PlaylistFixture;

Row PlaylistHeader() {
    return {HeaderEntry, "", Mark + " " + Text(31)};
}

} // namespace

TEST_F(PlainM3u, LinesBecomeEntriesUnderOneHeader) {
    QDir().mkpath(AppPath("folder.mp3"));
    struct Case {
        QStringList lines;
        std::vector<Row> rows;
    };
    const Case cases[] = {
        {{"/a/b.mp3"}, {PlaylistHeader(), {StreamSong, "/a/b.mp3", "    b.mp3"}}},
        {{"#EXTM3U", "#EXTINF:123,Artist - Title", "/a/b.ogg", "", "/a/c.MOD", "/a/d.midi"},
         {PlaylistHeader(),
          {StreamSong, "/a/b.ogg", "    b.ogg"},
          {ModuleSong, "/a/c.MOD", "    c.MOD"},
          {ModuleSong, "/a/d.midi", "    d.midi"}}},
        // CD tracks only in a drive root and in upper case, with a track number above 0.
        {{"D:/TRACK01.CDA", "d:/track02.cda", "D:/Track03.cda", "D:/TRACK00.CDA", "D:/X/TRACK04.CDA"},
         {PlaylistHeader(), {CdTrack, "D:/TRACK01.CDA", "    TRACK01.CDA"}}},
        // Playlists, other types, names without an extension and folders are not taken.
        {{"/a/list.m3u", "/a/notes.txt", "/a/noext", AppPath("folder.mp3")}, {}},
        // No file check: a missing song stays; a path in another system's form keeps its text.
        {{"/gone/x.wav", "C:\\Music\\y.wma"},
         {PlaylistHeader(),
          {StreamSong, "/gone/x.wav", "    x.wav"},
          {StreamSong, "C:\\Music\\y.wma", "    C:\\Music\\y.wma"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(' ').toStdString());
        FreshPlayer();
        EXPECT_TRUE(LoadText(CrLf(c.lines)));
        EXPECT_EQ(Rows(p()), c.rows);
    }
}

TEST_F(PlainM3u, LineEndsDoNotMatter) {
    for (const QByteArray& file : {QByteArray("/a/1.mp3\r\n/a/2.mp3\r\n"), QByteArray("/a/1.mp3\n/a/2.mp3"),
                                   QByteArray("\xEF\xBB\xBF/a/1.mp3\r\n/a/2.mp3")}) {
        FreshPlayer();
        EXPECT_TRUE(LoadText(file));
        EXPECT_EQ(Rows(p()), (std::vector<Row>{PlaylistHeader(),
                                               {StreamSong, "/a/1.mp3", "    1.mp3"},
                                               {StreamSong, "/a/2.mp3", "    2.mp3"}}));
    }
}

TEST_F(PlainM3u, ReplacesThePlaylistAndItsDirectoriesButKeepsTheOptions) {
    FreshPlayer();
    ASSERT_TRUE(
        LoadText(CrLf({"#Velloro M3U 0.93", "#iRepeatMode=0", "#iAutoRefreshTimer=9", "#a1,/music", "#0x"})));
    ASSERT_TRUE(LoadText(CrLf({"/a/1.mp3"})));
    EXPECT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_EQ(p().autoRefresh.RefreshDirCount(), 0);
    EXPECT_EQ(p().autoRefresh.RefreshMinutes, 9);
    EXPECT_EQ(p().settings.RepeatMode, 0);
    EXPECT_EQ(p().playlist.CurrentEntry, 1); // the first song: automatic start plays it
}

TEST_F(PlainM3u, PlaybackStartsWithTheFirstSong) {
    // However playback starts after a plain list was opened, the first song plays first. ("Next"
    // while stopped only moves on to the song that Play then plays.)
    const auto play = [](Player& p) { p.songControl.PlayControl(); };
    const auto nextThenPlay = [](Player& p) {
        p.songOrder.PlayNext(+1, {.forced = true});
        p.songControl.PlayControl();
    };
    struct Case {
        const char* way;
        int repeatMode;
        std::function<void(Player&)> start; // empty: automatic start
    };
    const Case cases[] = {
        {"automatic start", 1, {}},
        {"play", 1, play},
        {"next and play, repeat all", 1, nextThenPlay},
        {"next and play, repeat single", 0, nextThenPlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        FreshPlayer();
        sound.Clear();
        p().settings.RepeatMode = c.repeatMode;
        p().settings.AutoPlay = !c.start;
        ASSERT_TRUE(LoadText(CrLf({"#EXTM3U", "/a/1.mp3", "/a/2.mp3", "/a/3.mp3"})));
        if (c.start) {
            EXPECT_FALSE(p().play.Playing);
            c.start(p());
        }
        EXPECT_TRUE(p().play.Playing);
        EXPECT_EQ(p().play.SongPath, "/a/1.mp3");
        EXPECT_EQ(sound.CallsStartingWith("FSOUND_Stream_OpenFile").size(), 1u);
    }
}

TEST_F(PlainM3u, AHundredThousandLinesKeepTheFirst32768Entries) {
    QByteArray file;
    for (int i = 0; i < 100000; ++i)
        file += "/a/" + QByteArray::number(i) + ".mp3\r\n";
    FreshPlayer();
    EXPECT_FALSE(LoadText(file));
    EXPECT_EQ(p().playlist.EntryCount(), Playlist::MaxEntries);
    EXPECT_EQ(p().playlist.Path(Playlist::MaxEntries - 1), "/a/32766.mp3"); // the header takes one place
}

TEST_F(PlainM3u, RelativeLinesNameSongsBesideThePlaylistFile) {
    // The player runs from elsewhere (a desktop launcher starts it in the home folder).
    const QString lists = AppPath("lists");
    QDir().mkpath(lists);
    ASSERT_NE(QDir::currentPath(), lists);
    const QString file = WriteFile(
        "lists/mix.m3u",
        CrLf({"a.mp3", "sub/b.ogg", "../other/c.mod", "/abs/d.wav", "D:/TRACK01.CDA", "C:\\Music\\e.wma"}));
    const QString song = Touch("lists/a.mp3");
    FreshPlayer();
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(p().play.SongPath, song); // the song beside the list plays
    EXPECT_EQ(Rows(p()), (std::vector<Row>{{HeaderEntry, "", Mark + " " + Text(31)},
                                           {StreamSong, song, "    a.mp3"},
                                           {StreamSong, lists + "/sub/b.ogg", "    b.ogg"},
                                           {ModuleSong, lists + "/../other/c.mod", "    c.mod"},
                                           {StreamSong, "/abs/d.wav", "    d.wav"},
                                           {CdTrack, "D:/TRACK01.CDA", "    TRACK01.CDA"},
                                           {StreamSong, "C:\\Music\\e.wma", "    C:\\Music\\e.wma"}}));
    // Saved in the player's own form, the song keeps its full path and is found again.
    ASSERT_TRUE(p().playlistFile.SavePlaylist(AppPath("saved.m3u")));
    FreshPlayer();
    ASSERT_TRUE(Load(AppPath("saved.m3u")));
    EXPECT_TRUE(p().settings.RemoveMissingSongs);
    ASSERT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_EQ(p().playlist.Path(1), song);
}
