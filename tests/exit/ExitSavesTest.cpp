// What the exit writes: the default playlist (the played song removed by the rules, a queued song
// as the current entry, an empty playlist never written) and the settings file, as the switches
// allow.
#include "ExitFixture.h"
#include "base/TextTable.h"

#include <QFile>
#include <QFileInfo>

namespace {

class ExitSaves : public ExitFixture {
protected:
    QString Read(const char* name) {
        QFile file(AppPath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    void Fill() {
        AddEntry(HeaderEntry, QStringLiteral("/music"), QStringLiteral("» /music"));
        for (const char* name : {"a", "b", "c"})
            AddEntry(StreamSong, QStringLiteral("/music/%1.mp3").arg(QLatin1String(name)),
                     QStringLiteral("  %1.mp3").arg(QLatin1String(name)));
        p().playlist.CurrentEntry = 2;
        p().play.SongPath = QStringLiteral("/music/b.mp3");
    }
};

TEST_F(ExitSaves, TheSavedPlaylistResumesWithTheQueuedSong) {
    StartPlayer({QStringLiteral("/NOLOADLIST")});
    Fill();
    p().settings.RemovePlayedSongs = true;
    p().settings.RepeatMode = 0;
    p().playlist.NextEntry = 3;
    p().playlist.NextPath = QStringLiteral("/music/c.mp3");
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    const QString saved = Read("velloria.m3u");
    EXPECT_TRUE(saved.contains(QStringLiteral("#iLastSong=3,/music/c.mp3"))) << saved.toStdString();
    EXPECT_FALSE(saved.contains(QStringLiteral("/music/b.mp3"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("/music/a.mp3")));
}

TEST_F(ExitSaves, AnEmptyPlaylistLeavesTheOldFile) {
    const QByteArray old = "#Velloro M3U 0.93\r\n/music/old.mp3\r\n";
    WriteFile("velloria.m3u", old);
    StartPlayer({QStringLiteral("/NOLOADLIST")});
    ASSERT_EQ(p().playlist.EntryCount(), 0);
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_EQ(Read("velloria.m3u").toUtf8(), old);
    EXPECT_FALSE(Read("velloria.ini").isEmpty()); // the settings are saved all the same
}

TEST_F(ExitSaves, KioskModeWritesNothing) {
    StartPlayer({QStringLiteral("/KIOSK"), QStringLiteral("/NOLOADLIST")});
    Fill();
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    EXPECT_FALSE(QFileInfo::exists(AppPath(QStringLiteral("velloria.m3u"))));
    EXPECT_FALSE(QFileInfo::exists(AppPath(QStringLiteral("velloria.ini"))));
}

TEST_F(ExitSaves, NoFailSaveInLowerCaseInTheCommandFileKeepsTheFailSafeCopy) {
    WriteFile("velloria.ini", "OutputMode=2\r\n");
    WriteFile("velloria.CMD", "/nofailsave\r\n");
    StartPlayer();
    ASSERT_EQ(p().settings.OutputMode, 2);
    ASSERT_TRUE(Read("velloria.ini").contains(QStringLiteral("FailSave"))); // the copy written at start-up
    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    const QString saved = Read("velloria.ini");
    EXPECT_TRUE(saved.contains(QStringLiteral("FailSave"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("OutputMode=0"))) << saved.toStdString();
}

TEST_F(ExitSaves, WithoutItTheExitWritesTheRealOutput) {
    WriteFile("velloria.ini", "OutputMode=2\r\n");
    StartPlayer();
    ASSERT_TRUE(p().exit.Close(UnloadMode::SessionEnd));
    const QString saved = Read("velloria.ini");
    EXPECT_FALSE(saved.contains(QStringLiteral("FailSave"))) << saved.toStdString();
    EXPECT_TRUE(saved.contains(QStringLiteral("OutputMode=2"))) << saved.toStdString();
}

// A session checkpoint (or a logout that is later cancelled) asks for the data: settings and
// playlist are written, the player plays on, and the playlist file the user works with stays his.
TEST_F(ExitSaves, ASessionCheckpointSavesAndThePlayerGoesOn) {
    WriteFile("velloria.ini", "OutputMode=2\r\n");
    StartPlayer({QStringLiteral("/NOLOADLIST")});
    Fill();
    Playing();
    p().settings.RemovePlayedSongs = true;
    p().playlistFile.PlaylistFileName = AppPath(QStringLiteral("mine.m3u"));
    p().exit.SaveForSession();
    const QString settings = Read("velloria.ini");
    EXPECT_FALSE(settings.contains(QStringLiteral("FailSave"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("OutputMode=2"))) << settings.toStdString();
    const QString playlist = Read("velloria.m3u");
    for (const char* song : {"a.mp3", "b.mp3", "c.mp3"})
        EXPECT_TRUE(playlist.contains(QLatin1String(song))) << playlist.toStdString();
    EXPECT_EQ(p().playlist.EntryCount(), 4);
    EXPECT_EQ(p().playlistFile.PlaylistFileName, AppPath(QStringLiteral("mine.m3u")));
    EXPECT_TRUE(p().play.Playing);
    EXPECT_FALSE(p().guards.Quitting || p().switches.AppEnding || view.Ended);
    EXPECT_TRUE(clock.TimerRunning(ClockTimerId));

    // While a playlist operation runs the list is not whole: only the settings are written.
    QFile::remove(AppPath(QStringLiteral("velloria.m3u")));
    p().guards.Working = true;
    p().exit.SaveForSession();
    p().guards.Working = false;
    EXPECT_FALSE(QFileInfo::exists(AppPath(QStringLiteral("velloria.m3u"))));
}

} // namespace

TEST_F(ExitSaves, ADefaultPlaylistLongerThanThePlayerHoldsIsKeptWhole) {
    QByteArray longList = "#Velloro M3U 0.93\r\n#iRemoveMissingSongs=0\r\n#1\xC2\xBB /music\r\n#/music\r\n";
    for (int i = 0; i < 40000; ++i)
        longList += "#3,2\r\n/music/" + QByteArray::number(i) + ".mp3\r\n";
    const QString listPath = WriteFile("velloria.m3u", longList);
    StartPlayer();
    ASSERT_EQ(p().playlist.EntryCount(), Playlist::MaxEntries);
    EXPECT_EQ(view.SplashStatus.count(Text(720, listPath)), 1) << "the user is told once";

    ASSERT_TRUE(p().exit.Close(UnloadMode::UserClose));
    QFile backup(listPath + ".bak");
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), longList);
    EXPECT_TRUE(Read("velloria.m3u").contains("/music/32766.mp3\r\n"));
    EXPECT_FALSE(Read("velloria.m3u").contains("/music/32767.mp3\r\n"));

    // The whole list is safe now: a later save of the same file leaves the copy as it is.
    backup.close();
    ASSERT_TRUE(p().playlistFile.SavePlaylist(listPath));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), longList);
}
