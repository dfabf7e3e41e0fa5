/*
 * Loads hand-written playlist files into a player and checks the entries, options, current song,
 * save target and menu items that come out. Most tests take a new player from FreshPlayer, change
 * its settings or switches before the load, hand the bytes to LoadText, and then read the result
 * back through p(). Songs under /a need not exist on disk, so the tests that list them below the
 * header line turn the removal of missing songs off, either in the settings or with a key line
 * ahead of the entries.
 */
#include "PlaylistTestSupport.h"
#include "base/TextTable.h"

namespace {

using PlaylistLoad = PlaylistFixture;

// The first line decides how the rest is read: below it stand key lines and typed entries, while a
// file without it is a plain list of paths and gets a header entry added in front, as
// AppendingKeepsWhatIsThere shows.
const QString Header = QStringLiteral("#Velloro M3U 0.93");

} // namespace

TEST_F(PlaylistLoad, KeyLinesSetTheOptions) {
    struct Case {
        QStringList keys;
        int repeatMode;
        bool removeMissing, removePlayed;
        int minutes;
    };
    // A fresh player has repeat mode 1, removes missing songs, keeps played ones and has 0
    // minutes, so a row expects these values where its key is absent or unusable: mode 3 ends as
    // 1, and the timers -5 and 99999999999999 both end as 0. The two switches work differently,
    // because a text other than "1" turns them off: "= 1" with its blank changes the missing-songs
    // option from true to false.
    const Case cases[] = {
        {{"#iRepeatMode=2", "#iRemoveMissingSongs=0", "#iRemovePlayedSongs=1", "#iAutoRefreshTimer=30"},
         2,
         false,
         true,
         30},
        {{"#IREPEATMODE=0", "#iremoveplayedsongs=1"}, 0, true, true, 0}, // keys in any case
        {{"#iRepeatMode=3", "#iAutoRefreshTimer=-5"}, 1, true, false, 0},
        {{"#iRepeatMode=1.9", "#iAutoRefreshTimer=7.9"}, 1, true, false, 7},          // integer parts
        {{"#iRemoveMissingSongs= 1", "#iRemovePlayedSongs=yes"}, 1, false, false, 0}, // only the text "1"
        {{"#iUnknown=5", "#iRepeatMode", "#i=", "#iAutoRefreshTimer=99999999999999"}, 1, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.join(' ').toStdString());
        // Rows leave keys out and rely on the start values, so settings left over from the row
        // before would spoil them.
        FreshPlayer();
        ASSERT_TRUE(LoadText(CrLf(QStringList{Header} + c.keys)));
        EXPECT_EQ(p().settings.RepeatMode, c.repeatMode);
        EXPECT_EQ(p().settings.RemoveMissingSongs, c.removeMissing);
        EXPECT_EQ(p().settings.RemovePlayedSongs, c.removePlayed);
        EXPECT_EQ(p().autoRefresh.RefreshMinutes, c.minutes);
    }
}

// The lock holds back the three playlist options but not the refresh timer. The file's values 2, 0
// and 1 all differ from the start values, so an option that got through would show.
TEST_F(PlaylistLoad, KioskModeKeepsThePlaylistOptions) {
    FreshPlayer().switches.Locked = true;
    ASSERT_TRUE(LoadText(CrLf({Header, "#iRepeatMode=2", "#iRemoveMissingSongs=0", "#iRemovePlayedSongs=1",
                               "#iAutoRefreshTimer=30"})));
    EXPECT_EQ(p().settings.RepeatMode, 1);
    EXPECT_TRUE(p().settings.RemoveMissingSongs);
    EXPECT_FALSE(p().settings.RemovePlayedSongs);
    EXPECT_EQ(p().autoRefresh.RefreshMinutes, 30);
}

TEST_F(PlaylistLoad, TheLastSong) {
    // Without header entries the list index of a song is its place in the file, 0 to 2.
    const QStringList entries{"#3,0", "/a/1.mp3", "#3,0", "/a/2.mp3", "#3,0", "/a/3.mp3"};
    struct Case {
        const char* lastSong;
        int current;
    };
    // The stored number counts from 1 and CurrentEntry from 0. In the first row the path is not
    // found, so number 2 gives index 1; in the second, /a/3.mp3 is found at index 2 and the number
    // 1 is not used.
    const Case cases[] = {
        {"#iLastSong=2,/a/elsewhere.mp3", 1}, // the number, when the path is not in the list
        {"#iLastSong=1,/a/3.mp3", 2},         // a stored path wins over the stored number
        {"#iLastSong=0,", 0},                 // no number: the first song
        {"#iLastSong=", 0},
        {"#iLastSong=9,", 0}, // beyond the list: as if there were none
        {"#iLastSong=-4", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastSong);
        FreshPlayer().settings.RemoveMissingSongs = false;
        // The key line stands before the entries it points to, so the song can only be looked up
        // once the whole list has been read.
        ASSERT_TRUE(LoadText(CrLf(QStringList{Header, c.lastSong} + entries)));
        EXPECT_EQ(p().playlist.CurrentEntry, c.current);
    }
}

TEST_F(PlaylistLoad, MissingSongsAreDroppedAndEmptyHeadersPruned) {
    const QString kept = Touch("music/kept.mp3");
    FreshPlayer();
    // This folder exists but its only listed song does not, while "nowhere" has no folder at all.
    // Both headers must go, which shows that a header is kept for the entries left under it and
    // not for its folder.
    QDir().mkpath(AppPath("gone"));
    ASSERT_TRUE(LoadText(
        CrLf({Header, "#1" + Mark + " music", "#" + AppPath("music"), "#3,1", kept, "#3,1",
              AppPath("music/gone.mp3"), "#0text stays", "#1" + Mark + " gone", "#" + AppPath("gone"), "#3,1",
              AppPath("gone/x.mp3"), "#1" + Mark + " nowhere", "#" + AppPath("nowhere")})));
    // The number after the comma in "#3,1" is the indent level, and each level puts two blanks
    // before the file name. The text line has no file to look for, so it stays.
    EXPECT_EQ(Rows(p()), (std::vector<Row>{{HeaderEntry, AppPath("music"), Mark + " music"},
                                           {StreamSong, kept, "  kept.mp3"},
                                           {TextEntry, "", "text stays"}}));
    // The same file with the check off keeps everything.
    FreshPlayer();
    // The key line comes before the entry, and a fresh player would otherwise drop this song. The
    // count of 1 also shows that a file with the header line gets no header entry added.
    ASSERT_TRUE(LoadText(CrLf({Header, "#iRemoveMissingSongs=0", "#3,1", AppPath("music/gone.mp3")})));
    EXPECT_EQ(p().playlist.EntryCount(), 1);
}

TEST_F(PlaylistLoad, CdTracksExistWhileTheDiscHasThem) {
    FreshPlayer();
    p().startup.CdDrives = "DE";
    // The same 8 tracks are reported for whichever drive is asked, so Track09 fails on its number
    // and F: fails because it is not among the drives "DE".
    sound.Results["FSOUND_CD_GetNumTracks"] = 8;
    // Empties the call record so that the count below covers this load alone; the track count set
    // above stays in force.
    sound.Clear();
    ASSERT_TRUE(LoadText(CrLf({Header, "#4,0", "D:/Track07.cda", "#4,0", "D:/Track09.cda", "#4,0",
                               "D:/Track08.cda", "#4,0", "F:/Track01.cda"})));
    EXPECT_EQ(Rows(p()), (std::vector<Row>{{CdTrack, "D:/Track07.cda", "Track07.cda"},
                                           {CdTrack, "D:/Track08.cda", "Track08.cda"}}));
    // Three entries lie on D:, so the answer for a drive has to be kept from one entry to the
    // next.
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_CD_GetNumTracks").size(), 1u); // asked once per load
    const PlaylistFile& files = p().playlistFile;
    // The check outside a load follows the same rule: a bare drive counts as existing, the case of
    // the extension does not matter, and tracks run from 1, so Track00 is refused. Existing
    // folders count too, but an empty path does not.
    EXPECT_TRUE(files.FileExists("E:"));
    EXPECT_TRUE(files.FileExists("E:/track01.CDA"));
    EXPECT_FALSE(files.FileExists("E:/Track00.cda"));
    EXPECT_FALSE(files.FileExists("E:/Track01.mp3"));
    EXPECT_FALSE(files.FileExists("F:/Track01.cda"));
    EXPECT_TRUE(files.FileExists(dir.path()));
    EXPECT_FALSE(files.FileExists(""));
}

TEST_F(PlaylistLoad, IndentLevels) {
    FreshPlayer().settings.RemoveMissingSongs = false;
    // Levels are cut to their integer part and held between 0 and 255: -4 and "x" give no indent,
    // 1.9 gives two blanks, and the twenty-digit number, too large for an integer type, gives 255
    // * 2 = 510 blanks. "#2" without a comma is level 0, and a path without a slash is its own
    // file name.
    ASSERT_TRUE(LoadText(CrLf({Header, "#3,-4", "/a/neg.mp3", "#3,1.9", "/a/one.mp3", "#3,x", "/a/none.mp3",
                               "#3,99999999999999999999", "/a/deep.mp3", "#2", "noslash.mod"})));
    EXPECT_EQ(Rows(p()), (std::vector<Row>{{StreamSong, "/a/neg.mp3", "neg.mp3"},
                                           {StreamSong, "/a/one.mp3", "  one.mp3"},
                                           {StreamSong, "/a/none.mp3", "none.mp3"},
                                           {StreamSong, "/a/deep.mp3", QString(510, u' ') + "deep.mp3"},
                                           {ModuleSong, "noslash.mod", "noslash.mod"}}));
    // Here the level fits easily in an int, so this tests the upper limit itself and not the
    // handling of numbers that overflow.
    FreshPlayer().settings.RemoveMissingSongs = false;
    ASSERT_TRUE(LoadText(CrLf({Header, "#3,1000", "/a/deep.mp3"})));
    EXPECT_EQ(p().playlist.EntryText(0), QString(510, u' ') + "deep.mp3"); // 255 levels at most
}

TEST_F(PlaylistLoad, CutAndBrokenFiles) {
    struct Case {
        const char* name;
        QByteArray file;
        int entries;
    };
    // One complete song with the missing-songs check off. A count of 1 below therefore means that
    // the damaged tail added nothing, and 2 that it gave one more entry.
    const QByteArray body = "#Velloro M3U 0.93\r\n#iRemoveMissingSongs=0\r\n#3,0\r\n/a/1.mp3\r\n";
    // A song or header line needs the line after it for its path, so "#3,2" or "#1x" at the end is
    // dropped. The NUL row passes the length 7 because a QByteArray made from a plain C string
    // would end at the NUL, cutting the line to "#0a" without its line end.
    const Case cases[] = {
        {"an entry line as the last line", body + "#3,2\r\n", 1},
        {"an entry line at the end without a line end", body + "#1x", 1},
        {"LF line ends", QByteArray(body).replace("\r\n", "\n") + "#3,0\n/a/2.mp3", 2},
        {"a lone CR as line end", QByteArray(body).replace("\r\n", "\r") + "#3,0\r/a/2.mp3\r", 2},
        {"unknown lines", body + "#5,1\r\n/a/x.mp3\r\n#\r\nplain\r\n#Zebra\r\n\r\n", 1},
        {"a NUL in a line", body + QByteArray("#0a\0b\r\n", 7), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshPlayer();
        // Damage inside the file is skipped line by line and does not make the load fail.
        EXPECT_TRUE(LoadText(c.file));
        EXPECT_EQ(p().playlist.EntryCount(), c.entries);
    }
}

TEST_F(PlaylistLoad, AtMost32768EntriesAndThenFalse) {
    QByteArray file = "#Velloro M3U 0.93\r\n#iRemoveMissingSongs=0\r\n";
    for (int i = 0; i < 50000; ++i)
        file += "#3,0\r\n/a/" + QByteArray::number(i) + ".mp3\r\n";
    FreshPlayer();
    // False reports that songs were left out, although those that fitted are in the list.
    EXPECT_FALSE(LoadText(file));
    EXPECT_EQ(p().playlist.EntryCount(), Playlist::MaxEntries);
    // Songs are numbered from 0 and there are no headers, so the last index, 32767, holds song
    // 32767: the start of the file is kept and the rest is cut off.
    EXPECT_EQ(p().playlist.Path(Playlist::MaxEntries - 1), "/a/32767.mp3");
    // Appending to a full playlist adds nothing and reports it.
    EXPECT_FALSE(LoadText(CrLf({Header, "#3,0", "/a/more.mp3"}), true));
    EXPECT_EQ(p().playlist.EntryCount(), Playlist::MaxEntries);
}

TEST_F(PlaylistLoad, WhenNothingIsLoaded) {
    // Gives each attempt its own player with a known list and target, and returns the rows that
    // must still be there afterwards.
    auto withTwoEntries = [&] {
        Player& fresh = FreshPlayer();
        AddEntry(StreamSong, "/a/1.mp3", "    1.mp3");
        AddEntry(StreamSong, "/a/2.mp3", "    2.mp3");
        fresh.playlistFile.PlaylistFileName = "/old.m3u";
        return std::vector<Row>{{StreamSong, "/a/1.mp3", "    1.mp3"}, {StreamSong, "/a/2.mp3", "    2.mp3"}};
    };
    const QString empty = WriteFile("empty.m3u", "");
    // An empty file, a missing file, a folder and an empty path all have to fail before the old
    // list is cleared.
    for (const QString& path : {empty, AppPath("missing.m3u"), dir.path(), QString()}) {
        SCOPED_TRACE(path.toStdString());
        const auto before = withTwoEntries();
        EXPECT_FALSE(Load(path));
        EXPECT_EQ(Rows(p()), before);
        // The old target must survive too, since a later save without a path writes to it.
        EXPECT_EQ(p().playlistFile.PlaylistFileName, "/old.m3u");
    }
    // Busy with other work, or with the autorefresh setup open: nothing happens.
    const QString good = WriteFile("good.m3u", CrLf({"/a/x.mp3"}));
    withTwoEntries();
    // The file is good and readable, so only the guard can cause the refusal. Each guard gets a
    // new player so that the other one is not set.
    p().guards.Working = true;
    EXPECT_FALSE(Load(good));
    EXPECT_EQ(p().playlist.EntryCount(), 2);
    withTwoEntries();
    p().autoRefresh.AutoRefreshSetupOpen = true;
    EXPECT_FALSE(Load(good));
    EXPECT_EQ(p().playlist.EntryCount(), 2);
}

TEST_F(PlaylistLoad, AQuotedPathIsOpenedWithoutItsQuotes) {
    const QString path = WriteFile("my list.m3u", CrLf({"/a/x.mp3"}));
    FreshPlayer();
    EXPECT_TRUE(Load('"' + path + '"'));
    // One path gives two entries, because a list without the header line gets a header entry
    // first. The song stays although nothing checks that it exists and a fresh player removes
    // missing songs.
    EXPECT_EQ(p().playlist.EntryCount(), 2);
    // The target is stored without quotes, so a later save goes to the same file.
    EXPECT_EQ(p().playlistFile.PlaylistFileName, path);
}

TEST_F(PlaylistLoad, AppendingKeepsWhatIsThere) {
    FreshPlayer();
    // The missing-songs option set here stays in force for the second file, which does not name
    // it; otherwise /a/2.mp3 could be dropped as missing.
    ASSERT_TRUE(LoadText(CrLf({Header, "#iRepeatMode=0", "#iAutoRefreshTimer=5", "#iRemoveMissingSongs=0",
                               "#a1,/first", "#3,0", "/a/1.mp3"})));
    const QString first = p().playlistFile.PlaylistFileName;
    const QString second =
        WriteFile("second.m3u", CrLf({Header, "#iRepeatMode=2", "#iAutoRefreshTimer=50",
                                      "#iLastSong=1,/a/2.mp3", "#a0,/second", "#3,0", "/a/2.mp3"}));
    // Entries and refresh directories are added to the present ones, while the second file's
    // repeat mode 2 and timer 50 are passed over and the first file stays the save target.
    ASSERT_TRUE(Load(second, true));
    EXPECT_EQ(Rows(p()),
              (std::vector<Row>{{StreamSong, "/a/1.mp3", "1.mp3"}, {StreamSong, "/a/2.mp3", "2.mp3"}}));
    EXPECT_EQ(p().settings.RepeatMode, 0);
    EXPECT_EQ(p().autoRefresh.RefreshMinutes, 5);
    EXPECT_EQ(p().autoRefresh.RefreshDir, (std::vector<QString>{"/first", "/second"}));
    EXPECT_EQ(p().playlistFile.PlaylistFileName, first);
    // A plain list appended gets a header of its own.
    ASSERT_TRUE(Load(WriteFile("plain.m3u", "/b/3.ogg"), true));
    // After the two songs the added header is entry 2 and this song entry 3, indented by two
    // levels like a song below a top-level header.
    EXPECT_EQ(Rows(p()).back(), (Row{StreamSong, "/b/3.ogg", "    3.ogg"}));
    EXPECT_EQ(Rows(p()).at(2), (Row{HeaderEntry, "", Mark + " " + Text(31)}));
}

TEST_F(PlaylistLoad, BinaryGarbageAndHugeLines) {
    QByteArray garbage;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The unsigned
    // product wraps at 32 bits, which is well defined.
    quint32 x = 99;
    for (int i = 0; i < 300000; ++i) {
        x = x * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat after a short
        // period.
        garbage += static_cast<char>(x >> 24);
    }
    // The same noise is read once as a plain list and once below the header line, and the lines of
    // 2 MiB stand in a plain path, a text entry and a song path.
    const QByteArray files[] = {
        garbage,
        "#Velloro M3U 0.93\r\n" + garbage,
        QByteArray(2 * 1024 * 1024, 'a') + ".mp3",
        "#Velloro M3U 0.93\r\n#0" + QByteArray(2 * 1024 * 1024, 'b'),
        "#Velloro M3U 0.93\r\n#3,1\r\n/" + QByteArray(2 * 1024 * 1024, 'c') + ".mp3",
    };
    for (const QByteArray& file : files) {
        FreshPlayer();
        EXPECT_TRUE(LoadText(file));
        EXPECT_LE(p().playlist.EntryCount(), Playlist::MaxEntries);
    }
}

TEST_F(PlaylistLoad, TheToolsItemsFollowTheDirectoryList) {
    // Looks the item up at the moment of the call, so it sees the present player even after
    // FreshPlayer.
    auto visible = [&](const char* menu, int i) { return p().window.Menu(QLatin1String(menu), i).Visible; };
    FreshPlayer();
    ASSERT_TRUE(LoadText(CrLf({Header, "#a1,/music"})));
    EXPECT_TRUE(visible("mTMenu", 0) && visible("mTMenu", 1) && visible("mTMenu", 2) &&
                visible("mIMenu", 15));
    // A load that does not append replaces the directory list as well, so a file without "#a"
    // lines hides the items again on the same player.
    ASSERT_TRUE(LoadText(CrLf({Header})));
    EXPECT_FALSE(visible("mTMenu", 0) || visible("mTMenu", 2) || visible("mIMenu", 15));
    // "/NOAUTOREFRESH" keeps the Tools items hidden whatever a playlist brings.
    FreshPlayer().switches.CommandLine = "/noautorefresh /NOAUTOSETUP";
    ASSERT_TRUE(LoadText(CrLf({Header, "#a1,/music"})));
    EXPECT_FALSE(visible("mTMenu", 0) || visible("mTMenu", 4));
    EXPECT_TRUE(visible("mIMenu", 15));
    // With this switch alone item 4 shows, so in the case before it was "/noautorefresh", here in
    // lower case, that hid it.
    FreshPlayer().switches.CommandLine = "/NOAUTOSETUP";
    ASSERT_TRUE(LoadText(CrLf({Header, "#a1,/music"})));
    EXPECT_TRUE(visible("mTMenu", 4));
}
