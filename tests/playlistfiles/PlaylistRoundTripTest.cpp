/*
 * Saves playlists and checks the bytes written, then loads them into a new player to see what
 * comes back. FillPlaylist sets up one list that covers the entry kinds and options; the first
 * test pins its exact text, and the second checks that loading and saving again gives the same
 * file. The others cover saves without a target, writes that fail, file names that are not UTF-8
 * and names that contain line breaks. SavePlaylist with a path makes that path the new target once
 * the write succeeds, and without one it uses the current target.
 */
#include "PlaylistTestSupport.h"
#include "base/AtomicFile.h"
#include "base/FileName.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

class PlaylistRoundTrip : public PlaylistFixture {
protected:
    // The paths need not exist, which is why the missing-songs option is switched off below: the
    // file carries that option, so a load keeps these entries. The option values differ from a
    // fresh player's, so a value lost on the way shows up.
    void FillPlaylist() {
        FreshPlayer();
        AddEntry(HeaderEntry, "/music/Live", Mark + " /music/Live");
        AddEntry(StreamSong, "/music/Live/one.mp3", "    one.mp3");
        AddEntry(ModuleSong, "/music/Live/two.xm", "    two.xm");
        AddEntry(TextEntry, "", "-- Side B --");
        AddEntry(HeaderEntry, QString::fromUtf8("/music/Live/Müsik"),
                 "  " + Mark + QString::fromUtf8(" /music/Live/Müsik"));
        AddEntry(StreamSong, QString::fromUtf8("/music/Live/Müsik/»drei«.ogg"),
                 QString::fromUtf8("      »drei«.ogg"));
        AddEntry(CdTrack, "D:/Track07.cda", "      CD Audio Track 07");
        AddEntry(HeaderEntry, "", Mark + " Playlist");
        AddEntry(StreamSong, "/other/x.wav", "    x.wav");
        // The true marks an entry that belongs to autorefresh and is left out of the file. It
        // stands last, so the indexes of the stored entries do not shift.
        p().playlist.Append(Playlist::MakeRecord(StreamSong, true, "/auto/y.mp3"),
                            "    y.mp3"); // autorefresh's
        p().autoRefresh.RefreshMinutes = 15;
        // Merged in the order b, a; the file lists a before b, so the order of merging is not what
        // gets stored.
        p().autoRefresh.MergeFromFile("/music/b", false);
        p().autoRefresh.MergeFromFile("/music/a", true);
        p().settings.RemoveMissingSongs = false;
        p().settings.RemovePlayedSongs = true;
        p().settings.RepeatMode = 0;
        // Index 2 is two.xm, the same song as SongPath. The file counts from 1 and so stores
        // "3,/music/Live/two.xm".
        p().playlist.CurrentEntry = 2;
        p().play.SongPath = "/music/Live/two.xm";
    }
};

} // namespace

TEST_F(PlaylistRoundTrip, TheFileHoldsTheTreeTheOptionsAndTheLastSong) {
    FillPlaylist();
    const QString path = AppPath("saved.m3u");
    ASSERT_TRUE(p().playlistFile.SavePlaylist(path));
    EXPECT_EQ(p().playlistFile.PlaylistFileName, path);
    // The level is half of what the entry's text has beyond its file name. "    one.mp3" is 11
    // characters against 7, so (11 - 7) / 2 = 2. The CD track's text has 23 against the 11 of
    // "Track07.cda", so (23 - 11) / 2 = 6, although its real indent is 3. Both sides are decoded
    // from UTF-8 so that a failure prints readable names.
    EXPECT_EQ(QString::fromUtf8(ReadBytes(path)),
              QString::fromUtf8(CrLf({
                  "#Velloro M3U 0.93",
                  "#iAutoRefreshTimer=15",
                  "#iLastSong=3,/music/Live/two.xm",
                  "#iRemoveMissingSongs=0",
                  "#iRemovePlayedSongs=1",
                  "#iRepeatMode=0",
                  "#a1,/music/a",
                  "#a0,/music/b",
                  "#1" + Mark + " /music/Live",
                  "#/music/Live",
                  "#3,2",
                  "/music/Live/one.mp3",
                  "#2,2",
                  "/music/Live/two.xm",
                  "#0-- Side B --",
                  "#1  " + Mark + QString::fromUtf8(" /music/Live/Müsik"),
                  QString::fromUtf8("#/music/Live/Müsik"),
                  "#3,3",
                  QString::fromUtf8("/music/Live/Müsik/»drei«.ogg"),
                  "#4,6", // the CD track's text is longer than its file name
                  "D:/Track07.cda",
                  "#1" + Mark + " Playlist",
                  "#",
                  "#3,2",
                  "/other/x.wav",
              })));
}

TEST_F(PlaylistRoundTrip, LoadingTheFileRestoresThePlaylist) {
    FillPlaylist();
    std::vector<Row> expected = Rows(p());
    expected.pop_back();                                  // autorefresh's entry is not stored
    // Level 6 from the file becomes 6 * 2 = 12 blanks in front of the name.
    expected[6].text = QString(12, u' ') + "Track07.cda"; // a CD track comes back with its file name
    const QString path = AppPath("saved.m3u");
    ASSERT_TRUE(p().playlistFile.SavePlaylist(path));
    const QByteArray saved = ReadBytes(path);

    // A new player ensures that what is checked below comes from the file and not from
    // FillPlaylist.
    FreshPlayer();
    ASSERT_TRUE(Load(path));
    EXPECT_EQ(Rows(p()), expected);
    for (int i = 0; i < p().playlist.EntryCount(); ++i)
        EXPECT_FALSE(p().playlist.IsRefreshEntry(i));
    // The stored 3 is turned back into index 2, and the selected row of the list follows the
    // current entry.
    EXPECT_EQ(p().playlist.CurrentEntry, 2);
    EXPECT_EQ(p().playlist.ListIndex(), 2);
    EXPECT_FALSE(p().settings.RemoveMissingSongs);
    EXPECT_TRUE(p().settings.RemovePlayedSongs);
    EXPECT_EQ(p().settings.RepeatMode, 0);
    EXPECT_EQ(p().autoRefresh.RefreshMinutes, 15);
    EXPECT_EQ(p().autoRefresh.RefreshDir, (std::vector<QString>{"/music/a", "/music/b"}));
    EXPECT_EQ(p().autoRefresh.RefreshSubdirs, (std::vector<bool>{true, false}));
    EXPECT_EQ(p().playlistFile.PlaylistFileName, path);
    EXPECT_TRUE(p().guards.EndWatch);
    EXPECT_FALSE(p().window.Menu("mOMenu", 5).Checked);
    EXPECT_TRUE(p().window.Menu("mIOptions", 3).Checked);

    // Saved again, the file is the same, byte for byte.
    p().play.SongPath = "/music/Live/two.xm";
    // Saves to the target that the load set. The CD track is stable from now on: 12 blanks and 11
    // characters again give (23 - 11) / 2 = 6.
    ASSERT_TRUE(p().playlistFile.SavePlaylist());
    EXPECT_EQ(ReadBytes(path), saved);
}

TEST_F(PlaylistRoundTrip, SavingWithoutATargetWritesNothing) {
    FreshPlayer();
    AddEntry(StreamSong, "/a/b.mp3", "    b.mp3");
    // Having no target counts as success, not as an error.
    EXPECT_TRUE(p().playlistFile.SavePlaylist());
    EXPECT_TRUE(p().playlistFile.PlaylistFileName.isEmpty());
    // The file "portable" belongs to the fixture's folder, so finding it alone means that nothing
    // was written anywhere in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("portable")});
}

TEST_F(PlaylistRoundTrip, AFailedSaveKeepsTheOldFileAndTheOldTarget) {
    FillPlaylist();
    const QString old = WriteFile("old.m3u", "#Velloro M3U 0.93\r\n");
    // A target other than the file being saved, so that a switch to the new path before the write
    // has succeeded would be noticed.
    p().playlistFile.PlaylistFileName = AppPath("other.m3u");
    AtomicFile::FailWritesAfterForTests(100);
    EXPECT_FALSE(p().playlistFile.SavePlaylist(old));
    // The setting is static and would make later saves in this process fail too, so it is taken
    // back before the checks.
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_EQ(ReadBytes(old), "#Velloro M3U 0.93\r\n");
    EXPECT_EQ(p().playlistFile.PlaylistFileName, AppPath("other.m3u"));
}

TEST_F(PlaylistRoundTrip, NamesThatAreNotUtf8KeepTheirBytesAndPlay) {
    const QByteArray folder = QFile::encodeName(AppPath("music"));
    ASSERT_TRUE(QDir().mkpath(AppPath("music")));
    // 0xE9 begins a longer UTF-8 sequence that the blank breaks off, and 0xFF does not occur in
    // UTF-8 at all, so a plain conversion to QString and back would lose both bytes.
    const QByteArray song = folder + "/caf\xE9 \xFF.mp3";
    // Created with the system call so that the raw bytes reach the file system without passing
    // through a QString. If open fails, close gets -1 and does not return 0, so one check covers
    // both.
    ASSERT_EQ(::close(::open(song.constData(), O_WRONLY | O_CREAT, 0644)), 0);

    FreshPlayer().settings.AutoPlay = false;
    p().directoryScan.AddDirectory(AppPath("music"), 0, true, 0, true, false);
    ASSERT_EQ(p().playlist.EntryCount(), 2);
    // Entry 0 is the folder's header. The path in the list must still turn back into the exact
    // bytes on disk.
    EXPECT_EQ(EncodeFileName(p().playlist.Path(1)), song);
    ASSERT_TRUE(p().playlistFile.SavePlaylist(AppPath("saved.m3u")));
    // The line in the file holds the raw bytes, without replacement characters.
    EXPECT_TRUE(ReadBytes(AppPath("saved.m3u")).contains("\r\n" + song + "\r\n"));

    // Read back with missing songs removed: the song is there, and it plays by its own name.
    FreshPlayer().settings.AutoPlay = true;
    sound.Clear();
    ASSERT_TRUE(Load(AppPath("saved.m3u")));
    ASSERT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_TRUE(p().settings.RemoveMissingSongs);
    EXPECT_TRUE(p().play.Playing);
    // One open call that holds the original bytes shows that the name survived scan, save and load
    // on its way to the sound library.
    ASSERT_EQ(sound.CallsStartingWith("FSOUND_Stream_OpenFile").size(), 1u);
    EXPECT_NE(sound.CallsStartingWith("FSOUND_Stream_OpenFile")[0].find(song.toStdString()),
              std::string::npos);
}

TEST_F(PlaylistRoundTrip, NamesWithLineBreaksNeverBreakTheFile) {
    // Such names cannot be written as playlist lines: the scan and the add-files dialog leave them
    // out, and whatever else holds one is written without a raw CR or LF.
    const QString music = AppPath("music");
    // The line break is in the folder's name here, so the song inside has a clean name but a path
    // that cannot be stored.
    QDir().mkpath(music + "/two\nlines");
    for (const QString& name : {QStringLiteral("ok.mp3"), QStringLiteral("bad\n#iRepeatMode=0\n.mp3"),
                                QStringLiteral("cr\r#0text.mp3"), QStringLiteral("two\nlines/in.mp3")}) {
        QFile f(music + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    FreshPlayer().settings.AutoPlay = false;
    p().directoryScan.AddDirectory(music, 0, true, 0, true, false);
    // Neither the folder with the line break nor its song appears, and no header is left behind
    // for it.
    EXPECT_EQ(Rows(p()), (std::vector<Row>{{HeaderEntry, music, Mark + " " + music},
                                           {StreamSong, music + "/ok.mp3", "    ok.mp3"}}));
    view.OpenFilesAnswer = {music + "/bad\n#iRepeatMode=0\n.mp3", music + "/ok.mp3"};
    p().fileMenu.AddFiles();
    // The dialog adds a header and ok.mp3 to the two entries already there; the name with the line
    // break is passed over without stopping the one after it.
    ASSERT_EQ(p().playlist.EntryCount(), 4);
    EXPECT_EQ(p().playlist.Path(3), music + "/ok.mp3");

    // Entries that hold one anyway.
    AddEntry(TextEntry, "", "a note\r\n#iRemovePlayedSongs=1");
    // Written as it is, this path would put "#iRemoveMissingSongs=0" on a line of its own, and the
    // next load would take it as an option. The current song and the refresh directory below carry
    // the same kind of text into the key lines.
    AddEntry(StreamSong, "/m/x\n#iRemoveMissingSongs=0\n.mp3", "    x");
    p().play.SongPath = "/m/x\n#iRemoveMissingSongs=0\n.mp3";
    p().autoRefresh.MergeFromFile("/m/auto\n#0injected", true);
    ASSERT_TRUE(p().playlistFile.SavePlaylist(AppPath("saved.m3u")));
    const QByteArray bytes = ReadBytes(AppPath("saved.m3u"));
    // After the split at LF a proper line ends in one CR. With that taken off, a CR that is left
    // would be a raw one inside the line.
    for (const QByteArray& line : bytes.split('\n'))
        EXPECT_FALSE(line.chopped(line.endsWith('\r') ? 1 : 0).contains('\r')) << line.toStdString();
    // Equal counts mean that each LF belongs to a CR LF pair.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));

    FreshPlayer();
    ASSERT_TRUE(Load(AppPath("saved.m3u")));
    // The three options still have a fresh player's values, so none of the embedded key lines took
    // effect.
    EXPECT_EQ(p().settings.RepeatMode, 1);
    EXPECT_FALSE(p().settings.RemovePlayedSongs);
    EXPECT_TRUE(p().settings.RemoveMissingSongs);
    EXPECT_EQ(p().autoRefresh.RefreshDirCount(), 0);
    // In the text entry CR and LF each became a blank, hence the two before "#iRemovePlayedSongs".
    // The song with a line break in its path does not come back.
    EXPECT_EQ(Rows(p()), (std::vector<Row>{{HeaderEntry, music, Mark + " " + music},
                                           {StreamSong, music + "/ok.mp3", "    ok.mp3"},
                                           {HeaderEntry, "", Mark + " " + music},
                                           {StreamSong, music + "/ok.mp3", "    ok.mp3"},
                                           {TextEntry, "", "a note  #iRemovePlayedSongs=1"}}));
}
