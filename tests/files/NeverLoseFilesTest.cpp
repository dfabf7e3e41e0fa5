// A save that cannot complete (full disk, read-only folder, a write failing partway) leaves the
// user's settings file and playlist exactly as they were.
#include "ScratchMount.h"
#include "base/AtomicFile.h"
#include "support/PlayerFixture.h"

#include <QFile>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class NeverLoseFiles : public PlayerFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start({QStringLiteral("/NOSAVESETTINGS")}));
        for (int i = 0; i < 300; ++i)
            AddEntry(StreamSong, QStringLiteral("/music/song %1.mp3").arg(i),
                     QStringLiteral("  song %1.mp3").arg(i));
        p().settings.Volume = 99;
    }
    void TearDown() override { AtomicFile::FailWritesAfterForTests(-1); }

    // Writes the old files into `folder` and makes it the player's folder.
    void OldFilesIn(const QString& folder) {
        p().switches.BasePath = folder + QStringLiteral("/velloria.");
        ini = folder + QStringLiteral("/velloria.ini");
        m3u = folder + QStringLiteral("/velloria.m3u");
        ASSERT_TRUE(AtomicFile::Write(ini, oldIni));
        ASSERT_TRUE(AtomicFile::Write(m3u, oldM3u));
        p().playlistFile.PlaylistFileName = m3u;
    }
    // Both saves fail and both old files stay whole.
    void ExpectSavesFailAndFilesStay() {
        EXPECT_FALSE(p().settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false));
        EXPECT_FALSE(p().playlistFile.SavePlaylist(m3u));
        EXPECT_EQ(ReadBytes(ini), oldIni);
        EXPECT_EQ(ReadBytes(m3u), oldM3u);
        EXPECT_EQ(p().playlistFile.PlaylistFileName, m3u);
    }

    const QByteArray oldIni = "Volume=7\r\nRepeatMode=2\r\n";
    const QByteArray oldM3u = "#Velloro M3U 0.93\r\n#iAutoRefreshTimer=0\r\n#3,0\r\n/music/old.mp3\r\n";
    QString ini, m3u;
};

} // namespace

TEST_F(NeverLoseFiles, AWriteFailingPartway) {
    OldFilesIn(dir.path());
    for (const qint64 failAfter : {0, 10, 300}) {
        AtomicFile::FailWritesAfterForTests(failAfter);
        ExpectSavesFailAndFilesStay();
    }
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_TRUE(p().playlistFile.SavePlaylist(m3u));
    EXPECT_NE(ReadBytes(m3u), oldM3u);
}

TEST_F(NeverLoseFiles, AFullDisk) {
    ScratchMount disk;
    if (!disk.Mount(64 * 1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
    OldFilesIn(disk.Path());
    // Fill what is left of the disk.
    QFile filler(disk.FilePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(1024, 'f');
    while (filler.write(block) == block.size()) {}
    filler.close();
    ExpectSavesFailAndFilesStay();
    // With room again, the saves go through.
    QFile::remove(disk.FilePath(QStringLiteral("filler")));
    EXPECT_TRUE(p().settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false));
    EXPECT_TRUE(ReadBytes(ini).contains("Volume=99\r\n"));
}

TEST_F(NeverLoseFiles, AReadOnlyFolder) {
    ScratchMount disk;
    if (!disk.Mount(256 * 1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
    OldFilesIn(disk.Path());
    ASSERT_TRUE(disk.MakeReadOnly());
    ExpectSavesFailAndFilesStay();
}
