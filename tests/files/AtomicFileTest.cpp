/*
 * Checks that AtomicFile::Write either replaces a file completely or returns false with the old
 * content intact and no stray file beside it. Failures come from a byte limit set with
 * FailWritesAfterForTests, from folder permissions, and from a tiny or read-only tmpfs that
 * ScratchMount provides. The limit belongs to no object, so the fixture resets it after each test.
 * Tests that need a mount skip where mounting is not possible.
 */
#include "base/AtomicFile.h"

#include "ScratchMount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    // The marker keeps a file that cannot be opened distinct from an empty one in the comparisons.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList FilesIn(const QString& folder) {
    // Hidden and System entries are listed as well, so a leftover temporary file with a dot name
    // would show up.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

class AtomicFileTest : public ::testing::Test {
protected:
    // GoogleTest calls this even when an ASSERT ends the test early, before the test's own reset.
    void TearDown() override { AtomicFile::FailWritesAfterForTests(-1); }
    QTemporaryDir dir;
    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }
};

} // namespace

TEST_F(AtomicFileTest, ReplacesTheFileAndKeepsItsPermissions) {
    const QString path = Path("Velloria.ini");
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    ASSERT_TRUE(AtomicFile::Write(path, "new content"));
    EXPECT_EQ(ReadBytes(path), "new content");
    EXPECT_EQ(QFileInfo(path).permissions() & 0xF0FF,
              QFile::ReadOwner | QFile::WriteOwner);             // without the "user" bits
    EXPECT_EQ(FilesIn(dir.path()), QStringList{"Velloria.ini"}); // no temporary file left behind
}

TEST_F(AtomicFileTest, AWriteThroughASymbolicLinkReplacesItsTarget) {
    const QString target = Path("real.m3u"), link = Path("link.m3u");
    ASSERT_TRUE(AtomicFile::Write(target, "old"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(AtomicFile::Write(link, "new"));
    // Renaming a new file onto the link's own path would fail here: the link would become a
    // regular file and its target would still hold "old".
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(ReadBytes(target), "new");
}

TEST_F(AtomicFileTest, AWriteThatFailsPartwayLeavesTheOldFileWhole) {
    const QString path = Path("Velloria.m3u");
    const QByteArray old = "#Velloro M3U 0.93\r\n#iAutoRefreshTimer=0\r\n";
    const QByteArray fresh(3 * 1024 * 1024, 'n'); // more than one write block
    // For 3145728 bytes the limits are 0, 1, 1572864 and 3145727: nothing written, a single byte,
    // half, and all but the last byte.
    for (const qint64 failAfter : {qint64(0), qint64(1), fresh.size() / 2, fresh.size() - 1}) {
        ASSERT_TRUE(AtomicFile::Write(path, old));
        AtomicFile::FailWritesAfterForTests(failAfter);
        EXPECT_FALSE(AtomicFile::Write(path, fresh)) << failAfter;
        // The limit has to be off before the next round, which writes the old content again.
        AtomicFile::FailWritesAfterForTests(-1);
        EXPECT_EQ(ReadBytes(path), old) << failAfter;
        EXPECT_EQ(FilesIn(dir.path()), QStringList{"Velloria.m3u"}) << failAfter;
    }
    // A limit equal to the size is no failure; only a write going beyond it is refused.
    AtomicFile::FailWritesAfterForTests(fresh.size());
    EXPECT_TRUE(AtomicFile::Write(path, fresh));
}

TEST_F(AtomicFileTest, AFailedFirstWriteCreatesNoFile) {
    AtomicFile::FailWritesAfterForTests(2);
    EXPECT_FALSE(AtomicFile::Write(Path("new.ini"), "Volume=7\r\n"));
    EXPECT_TRUE(FilesIn(dir.path()).isEmpty());
}

TEST_F(AtomicFileTest, ReadOnlyFolderByPermissions) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into any folder; the read-only mount test covers this";
    const QString path = Path("Velloria.ini");
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // Without write permission the folder accepts no new entries, although the file itself stays
    // writable. Overwriting it in place would therefore succeed and fail the expectation below.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_FALSE(AtomicFile::Write(path, "new"));
    // QTemporaryDir needs write permission again to delete the file when the test ends.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(ReadBytes(path), "old");
}

TEST_F(AtomicFileTest, AFullDiskLeavesTheOldFileWhole) {
    ScratchMount disk;
    if (!disk.Mount(64 * 1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
    const QString path = disk.FilePath(QStringLiteral("Velloria.m3u"));
    const QByteArray old(40 * 1024, 'o');
    ASSERT_TRUE(AtomicFile::Write(path, old));
    // The old file has to stay until the new one is complete, so the disk would need 80 KiB and
    // has 64.
    EXPECT_FALSE(AtomicFile::Write(path, QByteArray(40 * 1024, 'n'))); // old + new do not fit
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FilesIn(disk.Path()), QStringList{"Velloria.m3u"});
    EXPECT_TRUE(AtomicFile::Write(path, "small")); // room again once the old file can go
    EXPECT_EQ(ReadBytes(path), "small");

    // A few bytes that do not fit any more (written from a buffer, the failure would come only
    // when the file is closed).
    QFile filler(disk.FilePath(QStringLiteral("filler")));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    // Being unbuffered, each write reaches the tmpfs at once, and a short or failed one ends the
    // loop when the disk is full.
    while (filler.write(QByteArray(512, 'f')) == 512) {}
    filler.close();
    EXPECT_FALSE(AtomicFile::Write(path, "Volume=7\r\n"));
    EXPECT_EQ(ReadBytes(path), "small");
}

TEST_F(AtomicFileTest, AReadOnlyFolderLeavesTheOldFileWhole) {
    ScratchMount disk;
    if (!disk.Mount(64 * 1024)) GTEST_SKIP() << "cannot mount a tmpfs here";
    const QString path = disk.FilePath(QStringLiteral("Velloria.ini"));
    ASSERT_TRUE(AtomicFile::Write(path, "old"));
    // The old file must be written before this, as nothing can be created afterwards.
    ASSERT_TRUE(disk.MakeReadOnly());
    EXPECT_FALSE(AtomicFile::Write(path, "new"));
    EXPECT_EQ(ReadBytes(path), "old");
}
