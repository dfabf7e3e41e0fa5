// The directory scan over generated trees: order, headers, indentation, skipped names, pruning,
// links, missing folders and the full playlist.
#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

class DirectoryScanTest : public PlayerFixture {
protected:
    DirectoryScanTest() : root(dir.filePath(QStringLiteral("Music"))) {
        for (const char* name : {"b.mp3", "A.wav", "c.txt", ".hidden.mp3", "_under.mp3", "#hash.ogg", "z.MID",
                                 "sub2/x.ogg", "Sub1/y.mod", "Sub1/nested/deep.xm", ".git/q.mp3",
                                 "_skip/s.mp3", "onlysub/inner/w.wav", "empty/readme.txt"})
            Touch(root + u'/' + QLatin1String(name));
        QDir(root).mkdir(QStringLiteral("emptier"));
    }
    // Scans the way "Add directory" does: a full-name header, pruning, then the rows shown.
    void Scan(const QString& folder) {
        Playlist& list = p().playlist;
        const int first = list.EntryCount();
        Playlist::ListUntouched untouched(list);
        p().directoryScan.AddDirectory(folder, 0, true, 0, true, true);
        list.PruneHeaders(true, first);
    }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            texts << player->playlist.EntryText(i);
        return texts;
    }
    QString root;
};

TEST_F(DirectoryScanTest, TreeBecomesHeadersWithSortedSongsBelow) {
    Scan(root);
    // Files sorted by lower-case name ("_" before letters), then the subfolders by upper-case name
    // ("_" after letters); ".git" is never read; MIDI is off by default; empty folders are pruned;
    // "onlysub" stays for its inner folder.
    EXPECT_EQ(Texts(), (QStringList{"» " + root, "    #hash.ogg", "    _under.mp3", "    A.wav", "    b.mp3",
                                    "  » onlysub", "    » inner", "        w.wav", "  » Sub1", "      y.mod",
                                    "    » nested", "        deep.xm", "  » sub2", "      x.ogg", "  » _skip",
                                    "      s.mp3"}));
    const Playlist& list = p().playlist;
    EXPECT_EQ(list.EntryRecord(0), Playlist::MakeRecord(HeaderEntry, false, root));
    EXPECT_EQ(list.EntryRecord(3), Playlist::MakeRecord(StreamSong, false, root + "/A.wav"));
    EXPECT_EQ(list.EntryRecord(9), Playlist::MakeRecord(ModuleSong, false, root + "/Sub1/y.mod"));
    EXPECT_EQ(list.EntryRecord(10), Playlist::MakeRecord(HeaderEntry, false, root + "/Sub1/nested"));
    EXPECT_EQ(list.rowCount(), list.EntryCount());
    EXPECT_TRUE(p().guards.Refreshing); // the caller clears it
}

TEST_F(DirectoryScanTest, UnderscoredNamesAreSkippedWhenAskedAndAutorefreshEntriesAreTagged) {
    p().settings.IgnoreUnderscored = true;
    p().settings.DisabledFiles = QStringLiteral("0000001");
    Playlist& list = p().playlist;
    p().directoryScan.AddDirectory(root + "/Sub1", 2, false, 1, false, false);
    EXPECT_EQ(Texts(), (QStringList{"    » Sub1", "        y.mod"})); // no recursion
    EXPECT_TRUE(list.IsRefreshEntry(0));
    EXPECT_TRUE(list.IsRefreshEntry(1));

    list.Clear();
    Scan(root);
    const QStringList texts = Texts();
    EXPECT_FALSE(texts.contains("    _under.mp3"));
    EXPECT_FALSE(texts.contains("    #hash.ogg"));
    EXPECT_FALSE(texts.contains("  » _skip"));
    EXPECT_TRUE(texts.contains("    z.MID")); // MIDI switched on
}

TEST_F(DirectoryScanTest, LinksAreFollowedButALoopIsReadOnce) {
    ASSERT_TRUE(QFile::link(root, root + "/Sub1/back"));                     // a loop to the top
    ASSERT_TRUE(QFile::link(root + "/A.wav", root + "/sub2/linked.wav"));    // a link to a file
    ASSERT_TRUE(QFile::link(root + "/gone.mp3", root + "/sub2/broken.mp3")); // a broken link
    Scan(root);
    const QStringList texts = Texts();
    EXPECT_EQ(texts.count("  » Sub1"), 1);
    EXPECT_FALSE(texts.contains("    » back"));
    EXPECT_TRUE(texts.contains("      linked.wav"));
    EXPECT_FALSE(texts.contains("      broken.mp3"));
}

TEST_F(DirectoryScanTest, ASecondWayToAFolderIsReadAgainButALoopIsNot) {
    const QString top = dir.filePath(QStringLiteral("Library"));
    Touch(top + "/Albums/A/song.mp3");
    QDir().mkpath(top + "/Favourites");
    ASSERT_TRUE(QFile::link(QStringLiteral("../Albums/A"), top + "/Favourites/A-link"));
    ASSERT_TRUE(QFile::link(QStringLiteral("../.."), top + "/Albums/A/up")); // back to the top
    Scan(top);
    EXPECT_EQ(Texts(), (QStringList{"» " + top, "  » Albums", "    » A", "        song.mp3", "  » Favourites",
                                    "    » A-link", "        song.mp3"}));
    EXPECT_EQ(p().playlist.Path(6), top + "/Favourites/A-link/song.mp3");
}

TEST_F(DirectoryScanTest, MissingOrEmptyFolderLeavesNothingAfterPruning) {
    Scan(root + "/does-not-exist");
    Scan(root + "/emptier");
    EXPECT_EQ(p().playlist.EntryCount(), 0);
    EXPECT_EQ(p().playlist.rowCount(), 0);
}

// The kernel's folders are no music: links into /proc, /sys and /dev are not followed (they lead
// into other processes' folders and endless trees), and a scan of one of them finds nothing.
TEST_F(DirectoryScanTest, VirtualFileSystemsAreNeverEntered) {
    const QString top = dir.filePath(QStringLiteral("Top"));
    Touch(top + "/song.mp3");
    for (const char* system : {"/proc", "/sys", "/dev"})
        ASSERT_TRUE(QFile::link(QLatin1String(system), top + QLatin1String(system)));
    Scan(top);
    EXPECT_EQ(Texts(), (QStringList{"» " + top, "    song.mp3"}));
    Scan(QStringLiteral("/proc/self"));
    Scan(QStringLiteral("/dev"));
    EXPECT_EQ(p().playlist.EntryCount(), 2);
}

// A long scan counts its songs in the caption, but at most four times a second: the window
// manager redraws the title bar at every change.
TEST_F(DirectoryScanTest, TheProgressCaptionChangesAtMostFourTimesASecond) {
    const QString big = dir.filePath(QStringLiteral("Big"));
    for (int i = 0; i < 3000; ++i)
        Touch(big + QStringLiteral("/%1.mp3").arg(i));
    int changes = 0;
    QObject::connect(&p().window, &WindowState::windowChanged, [&, caption = QString()]() mutable {
        if (p().window.Caption == caption) return;
        caption = p().window.Caption;
        ++changes;
    });
    clock.Step = 1; // every look at the window takes a hundredth of a second
    const int start = clock.Hundredths();
    Scan(big);
    const int seconds = (clock.Hundredths() - start) / 100 + 1;
    EXPECT_GT(clock.Hundredths() - start, 30); // long enough for the caption to have changed often
    EXPECT_LE(changes, 4 * seconds + 2);       // the refreshing state and its end, besides the counts
}

TEST_F(DirectoryScanTest, StopsAtAFullPlaylist) {
    Playlist& list = p().playlist;
    {
        Playlist::BulkChange bulk(list);
        while (list.EntryCount() < Playlist::MaxEntries - 3)
            list.Append(Playlist::MakeRecord(StreamSong, false, QStringLiteral("/x.mp3")),
                        QStringLiteral("    x.mp3"));
    }
    Scan(root);
    EXPECT_EQ(list.EntryCount(), Playlist::MaxEntries);
    EXPECT_EQ(list.EntryText(Playlist::MaxEntries - 1), "    _under.mp3");
}
