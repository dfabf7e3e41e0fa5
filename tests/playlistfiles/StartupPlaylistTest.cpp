/*
 * Starts the player with different arguments and files in its folder and checks which playlist it
 * loads. The order is the process command line, then the argument in velloria.CMD, then
 * velloria.m3u, and a playlist that is missing passes the turn to the next. Each test writes its
 * files before Start and tells the lists apart by their single song.
 */
#include "PlaylistTestSupport.h"
#include "base/TextTable.h"

namespace {

class StartupPlaylist : public PlaylistFixture {
protected:
    // The missing-songs check is off in the file because the songs do not exist and would be
    // dropped.
    QString List(const char* name, const char* song) {
        return WriteFile(QLatin1String(name), "#Velloro M3U 0.93\r\n#iRemoveMissingSongs=0\r\n#3,0\r\n" +
                                                  QByteArray(song) + "\r\n");
    }
    // The lists have no header entry, so entry 0 is the song; an empty string means that nothing
    // was loaded.
    QString FirstSong() { return p().playlist.EntryCount() > 0 ? p().playlist.Path(0) : QString(); }
};

} // namespace

TEST_F(StartupPlaylist, TheProcessCommandLineComesFirst) {
    const QString first = List("first list.m3u", "/a/first.mp3");
    // The default list exists as well, so the first song shows which of the two was chosen.
    List("velloria.m3u", "/a/default.mp3");
    ASSERT_TRUE(Start({first}));
    EXPECT_EQ(FirstSong(), "/a/first.mp3");
    EXPECT_EQ(p().playlistFile.PlaylistFileName, first);
    EXPECT_TRUE(view.SplashStatus.contains(Text(106)));
}

TEST_F(StartupPlaylist, ThenTheCommandFilesArgumentThenTheDefaultPlaylist) {
    const QString second = List("second.m3u", "/a/second.mp3");
    List("velloria.m3u", "/a/default.mp3");
    WriteFile("velloria.CMD", second.toUtf8() + "\r\n");
    ASSERT_TRUE(Start({AppPath("missing.m3u")}));
    EXPECT_EQ(FirstSong(), "/a/second.mp3");

    FreshPlayer();
    // The files of the first half are still in the folder. This replaces the command file, now
    // with a missing path, which has blanks but no quotes or line end, so only the default list is
    // left.
    WriteFile("velloria.CMD", AppPath("missing too.m3u").toUtf8());
    ASSERT_TRUE(Start({AppPath("missing.m3u")}));
    EXPECT_EQ(FirstSong(), "/a/default.mp3");
    EXPECT_EQ(p().playlistFile.PlaylistFileName, AppPath("velloria.m3u"));
}

TEST_F(StartupPlaylist, TheDefaultPlaylistIsTheTargetEvenWhenItIsMissing) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    // A later save can then create the file.
    EXPECT_EQ(p().playlistFile.PlaylistFileName, AppPath("velloria.m3u"));
}

TEST_F(StartupPlaylist, NoLoadListLoadsNothing) {
    List("velloria.m3u", "/a/default.mp3");
    ASSERT_TRUE(Start({QStringLiteral("/noloadlist")}));
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    // The switch also leaves the target empty, so a save without a path would write nothing.
    EXPECT_TRUE(p().playlistFile.PlaylistFileName.isEmpty());
}

TEST_F(StartupPlaylist, APlaylistInAFolderNamedLikeASwitchIsOnlyAPlaylist) {
    // /home/me/Default/list.m3u once read as "/DEFAULT" (the settings replaced by defaults), "Kiosk
    // Mix" as "/KIOSK", a folder "NoSaveSettings" as "/NOSAVESETTINGS".
    for (const char* folder : {"Default", "Kiosk Mix", "NoSaveSettings", "cdrom", "Shutdown"}) {
        SCOPED_TRACE(folder);
        FreshPlayer();
        // Written again on each pass so that a start which changed the file cannot affect the next
        // folder. The value 77 differs from the start value of 200, so falling back to defaults
        // would show.
        WriteFile("velloria.ini", "Volume=77\r\n");
        QDir(dir.path()).mkpath(QLatin1String(folder));
        const QString list = List((QByteArray(folder) + "/list.m3u").constData(), "/a/song.mp3");
        ASSERT_TRUE(Start({list}));
        EXPECT_EQ(p().playlistFile.PlaylistFileName, list);
        EXPECT_EQ(p().settings.Volume, 77);
        EXPECT_FALSE(p().switches.Locked);
        for (const char* sw : {"/DEFAULT", "/KIOSK", "/NOSAVESETTINGS", "/CD", "/SHUTDOWN"})
            EXPECT_FALSE(p().switches.Has(sw)) << sw;
        // The fail-safe copy at start-up keeps the user's values.
        QFile ini(AppPath("velloria.ini"));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        // The file written above begins with "Volume=77" and has no line before it, so the leading
        // CR LF matches only after the start has written the file anew.
        EXPECT_TRUE(ini.readAll().contains("\r\nVolume=77\r\n"));
    }
}
