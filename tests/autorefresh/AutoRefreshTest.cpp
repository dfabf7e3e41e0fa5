// Autorefresh over generated trees: new files appear in their sorted place, deleted ones vanish,
// the entries the user added stay above, an unchanged tree leaves the playlist alone, the current
// entry and the queue follow their songs, the Tools items, the timed refresh, the callers that
// refresh, and folders holding pipes, devices, link loops and odd names.
#include "base/FileName.h"
#include "base/TextTable.h"
#include "support/FifoWatch.h"
#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStringList>
#include <algorithm>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString Mark = QString(Playlist::HeaderMark);

void Touch(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
}

} // namespace

class AutoRefreshTest : public PlayerFixture {
protected:
    AutoRefreshTest() : root(dir.filePath(QStringLiteral("Music"))) {
        for (const char* name : {"b.mp3", "d.mp3", "Rock/x.ogg", "Rock/z.ogg", "Jazz/j.wav"})
            Touch(root + u'/' + QLatin1String(name));
        p().settings.AutoPlay = false;
    }
    void List(const QString& folder, bool subdirs) {
        p().autoRefresh.MergeFromFile(folder, subdirs);
        p().autoRefresher.ShowAutoRefreshItems();
    }
    void AddHandEntries() {
        AddEntry(HeaderEntry, QStringLiteral("/hand"), Mark + " /hand");
        AddEntry(StreamSong, QStringLiteral("/hand/one.mp3"), QStringLiteral("    one.mp3"));
        AddEntry(StreamSong, QStringLiteral("/hand/two.mp3"), QStringLiteral("    two.mp3"));
    }
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            texts << player->playlist.EntryText(i);
        return texts;
    }
    // Entries with the refresh tag, by path.
    QStringList TaggedPaths() const {
        QStringList paths;
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            if (player->playlist.IsRefreshEntry(i)) paths << player->playlist.Path(i);
        return paths;
    }
    int IndexOf(const QString& path) const {
        for (int i = 0; i < player->playlist.EntryCount(); ++i)
            if (player->playlist.Path(i) == path) return i;
        return -1;
    }
    QString root;
};

TEST_F(AutoRefreshTest, NewFilesAppearInPlaceDeletedOnesVanishAndHandEntriesStayAbove) {
    AddHandEntries();
    List(root, true);
    p().autoRefresher.xAutoRefreshNow();
    const QStringList hand{Mark + " /hand", "    one.mp3", "    two.mp3"};
    EXPECT_EQ(Texts(),
              hand + QStringList({Mark + " " + root, "    b.mp3", "    d.mp3", "  " + Mark + " Jazz",
                                  "      j.wav", "  " + Mark + " Rock", "      x.ogg", "      z.ogg"}));
    EXPECT_EQ(TaggedPaths().size(), 8);
    EXPECT_EQ(p().playlist.rowCount(), p().playlist.EntryCount());

    // A file put into a refreshed folder shows in its sorted place, a deleted one is gone, a new
    // folder appears in its place, and a folder emptied of songs leaves with its header.
    Touch(root + "/c.mp3");
    Touch(root + "/Rock/y.ogg");
    Touch(root + "/Blues/k.mp3");
    ASSERT_TRUE(QFile::remove(root + "/d.mp3"));
    ASSERT_TRUE(QFile::remove(root + "/Jazz/j.wav"));
    // An entry the user adds after the refresh still ends above the refreshed trees.
    AddEntry(StreamSong, QStringLiteral("/hand/three.mp3"), QStringLiteral("    three.mp3"));
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_EQ(Texts(), hand + QStringList({"    three.mp3", Mark + " " + root, "    b.mp3", "    c.mp3",
                                           "  " + Mark + " Blues", "      k.mp3", "  " + Mark + " Rock",
                                           "      x.ogg", "      y.ogg", "      z.ogg"}));
    EXPECT_EQ(p().playlist.Path(6), root + "/c.mp3");
    EXPECT_TRUE(p().playlist.IsRefreshEntry(6));
    EXPECT_FALSE(p().playlist.IsRefreshEntry(3));
    EXPECT_EQ(p().playlist.rowCount(), p().playlist.EntryCount());
    EXPECT_FALSE(p().guards.Working);
    EXPECT_FALSE(p().guards.Refreshing);
}

TEST_F(AutoRefreshTest, FoldersWithoutSubdirectoriesAreScannedFlatAndAMissingOneLeavesNothing) {
    List(root + "/Rock", false);
    List(root + "/gone", true);
    Touch(root + "/Rock/deeper/n.mp3");
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_EQ(Texts(), (QStringList{Mark + " " + root + "/Rock", "    x.ogg", "    z.ogg"}));
    EXPECT_EQ(p().autoRefresh.RefreshDirCount(), 2); // the missing folder stays listed
}

TEST_F(AutoRefreshTest, AnUnchangedTreeLeavesRowsMarksAndTheCurrentEntryAlone) {
    AddHandEntries();
    List(root, true);
    p().autoRefresher.xAutoRefreshNow();
    Playlist& list = p().playlist;
    const int x = IndexOf(root + "/Rock/x.ogg");
    list.CurrentEntry = x;
    list.SelectEntry(IndexOf(root + "/b.mp3"), false);
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy removals(&list, &QAbstractItemModel::rowsRemoved);

    p().autoRefresher.xAutoRefreshNow();
    EXPECT_EQ(resets.count() + removals.count(), 0);
    EXPECT_EQ(list.SelectedRows(), std::vector<int>{IndexOf(root + "/b.mp3")});
    EXPECT_EQ(list.CurrentEntry, x);
}

TEST_F(AutoRefreshTest, TheCurrentEntryAndTheQueueFollowTheirSongsThroughARefresh) {
    AddHandEntries();
    List(root, true);
    p().autoRefresher.xAutoRefreshNow();
    Playlist& list = p().playlist;
    list.CurrentEntry = IndexOf(root + "/Rock/x.ogg");
    p().songOrder.QueueEntry(IndexOf(root + "/Rock/z.ogg"));

    // Two new songs ahead of both.
    Touch(root + "/a.mp3");
    Touch(root + "/Jazz/i.wav");
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_EQ(list.Path(list.CurrentEntry), root + "/Rock/x.ogg");
    EXPECT_EQ(list.NextEntry, IndexOf(root + "/Rock/z.ogg"));
    EXPECT_EQ(list.NextPath, root + "/Rock/z.ogg");

    // The queued song deleted: the queue empties. The current one deleted: the entry before it
    // becomes current (here its folder's header), so that the next song is the one that followed
    // it, as after a hand-made removal.
    ASSERT_TRUE(QFile::remove(root + "/Rock/z.ogg"));
    ASSERT_TRUE(QFile::remove(root + "/Rock/x.ogg"));
    Touch(root + "/Rock/y.ogg");
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_TRUE(list.NextPath.isEmpty());
    EXPECT_EQ(list.CurrentEntry, IndexOf(root + "/Rock"));
    p().songOrder.PlayNext(1);
    EXPECT_EQ(p().play.SongPath, root + "/Rock/y.ogg");
}

TEST_F(AutoRefreshTest, FoldersUnchangedSinceTheLastRefreshAreStillReadAgainWhenTheyChange) {
    // Folders whose last change lies an hour back: a refresh may keep what it read from them.
    const QString outside = dir.filePath(QStringLiteral("Elsewhere"));
    Touch(outside + "/t.mp3");
    QDir().mkpath(root + "/Links");
    ASSERT_TRUE(QFile::link(outside + "/t.mp3", root + "/Links/l.mp3"));
    auto ageAll = [&] {
        for (const QString& folder : {root, root + "/Rock", root + "/Jazz", root + "/Links"}) {
            const timespec times[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
            ASSERT_EQ(::utimensat(AT_FDCWD, EncodeFileName(folder).constData(), times, 0), 0);
        }
    };
    List(root, true);
    ageAll();
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_EQ(TaggedPaths().size(), 10);

    Touch(root + "/Rock/y.ogg");
    ASSERT_TRUE(QFile::remove(root + "/Jazz/j.wav"));
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_TRUE(TaggedPaths().contains(root + "/Rock/y.ogg"));
    EXPECT_FALSE(TaggedPaths().contains(root + "/Jazz/j.wav"));
    EXPECT_FALSE(TaggedPaths().contains(root + "/Jazz"));

    // A change that sets the folder's time back (as "rsync -t" or "touch -d" do) still moves its
    // change time: the folder is read again.
    ageAll();
    p().autoRefresher.xAutoRefreshNow();
    Touch(root + "/Rock/v.ogg");
    ageAll();
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_TRUE(TaggedPaths().contains(root + "/Rock/v.ogg"));

    // What a link points to can go without its folder changing.
    ageAll();
    p().autoRefresher.xAutoRefreshNow();
    ASSERT_TRUE(TaggedPaths().contains(root + "/Links/l.mp3"));
    ASSERT_TRUE(QFile::remove(outside + "/t.mp3"));
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_FALSE(TaggedPaths().contains(root + "/Links/l.mp3"));

    // Other file types switched off.
    p().settings.DisabledFiles = QStringLiteral("0010000");
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_FALSE(TaggedPaths().contains(root + "/Rock/x.ogg"));
    EXPECT_TRUE(TaggedPaths().contains(root + "/b.mp3"));
}

TEST_F(AutoRefreshTest, ToolsItemsRemoveOneKindOfEntryAndTheCurrentEntryFollows) {
    struct Case {
        int item;
        QStringList kept;
    };
    const QStringList hand{Mark + " /hand", "    one.mp3", "    two.mp3"};
    const QStringList refreshed{Mark + " " + root + "/Jazz", "    j.wav"};
    for (const Case& c : {Case{1, hand}, Case{2, refreshed}}) {
        FreshPlayer().settings.AutoPlay = false;
        AddHandEntries();
        List(root + "/Jazz", true);
        p().autoRefresher.xAutoRefreshNow();
        p().playlist.CurrentEntry = 4; // j.wav
        p().menuCommands.Click(QStringLiteral("mTMenu"), c.item);
        EXPECT_EQ(Texts(), c.kept) << c.item;
        EXPECT_EQ(p().playlist.CurrentEntry, c.item == 1 ? 2 : 1) << c.item;
        EXPECT_EQ(p().playlist.DirList().stringList().size(), 1) << c.item;
    }

    // Item 0 refreshes; item 3 opens the setup window; nothing runs while the player works.
    Touch(root + "/Jazz/k.wav");
    p().guards.Working = true;
    p().menuCommands.Click(QStringLiteral("mTMenu"), 0);
    p().menuCommands.Click(QStringLiteral("mTMenu"), 3);
    EXPECT_EQ(Texts(), refreshed);
    EXPECT_EQ(view.AutoRefreshSetupOpened, 0);
    p().guards.Working = false;
    p().menuCommands.Click(QStringLiteral("mTMenu"), 0);
    EXPECT_EQ(Texts(), refreshed + QStringList({"    k.wav"}));
    p().menuCommands.Click(QStringLiteral("mTMenu"), 3);
    EXPECT_EQ(view.AutoRefreshSetupOpened, 1);
    // The tray's "Perform autorefresh" does what item 0 does.
    Touch(root + "/Jazz/l.wav");
    p().menuCommands.Click(QStringLiteral("mIMenu"), 15);
    EXPECT_EQ(Texts(), refreshed + QStringList({"    k.wav", "    l.wav"}));
}

TEST_F(AutoRefreshTest, TheClockRefreshesEveryIntervalAndNeverWithoutOne) {
    List(root + "/Jazz", true);
    for (const int minutes : {0, 2}) {
        p().autoRefresher.xAutoRefreshNow();
        const QString song = QStringLiteral("    new%1.wav").arg(minutes);
        Touch(root + "/Jazz/" + song.trimmed());
        p().autoRefresh.RefreshMinutes = minutes;
        // Just under the interval, then past it.
        clock.Advance(std::max(minutes, 1) * 6000 - 100);
        p().playbackClock.eTimerTime();
        EXPECT_FALSE(Texts().contains(song)) << minutes;
        clock.Advance(200);
        p().playbackClock.eTimerTime();
        EXPECT_EQ(Texts().contains(song), minutes > 0) << minutes;
    }
}

TEST_F(AutoRefreshTest, ARefreshAskedForWhileOneScansIsDroppedAndAnUnforcedOneWhileWorking) {
    List(root, true);
    int nested = 0;
    clock.OnDoEvents = [&] {
        if (!p().guards.Working || nested++ > 0) return;
        // A forced refresh from inside the scan's event pump (a failing autorefresh song) must not
        // wait for the scan that waits for it.
        p().autoRefresher.xAutoRefreshNow({.noSelect = true, .force = true});
    };
    p().autoRefresher.xAutoRefreshNow();
    clock.OnDoEvents = nullptr;
    EXPECT_GT(nested, 0);
    EXPECT_EQ(TaggedPaths().size(), 8);

    Touch(root + "/c.mp3");
    p().guards.Working = true;
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_FALSE(TaggedPaths().contains(root + "/c.mp3"));
    // A forced one waits for the running operation to end.
    int pumps = 0;
    clock.OnDoEvents = [&] {
        if (++pumps == 5) p().guards.Working = false;
    };
    p().autoRefresher.xAutoRefreshNow({.force = true});
    clock.OnDoEvents = nullptr;
    EXPECT_TRUE(TaggedPaths().contains(root + "/c.mp3"));
}

TEST_F(AutoRefreshTest, WithoutListedFoldersAForcedRunDropsStaleEntriesOnly) {
    AddHandEntries();
    p().playlist.Append(Playlist::MakeRecord(StreamSong, true, QStringLiteral("/old/x.mp3")),
                        QStringLiteral("    x.mp3"));
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_EQ(p().playlist.EntryCount(), 4);
    p().autoRefresher.xAutoRefreshNow({.force = true});
    EXPECT_EQ(Texts(), (QStringList{Mark + " /hand", "    one.mp3", "    two.mp3"}));
}

TEST_F(AutoRefreshTest, CallersThatRefresh) {
    // Loading a playlist with autorefresh folders: the stored entries, then the refreshed tree.
    const QByteArray mark = Mark.toUtf8();
    const QString list = WriteFile(QStringLiteral("list.m3u"),
                                   QByteArray(PlaylistFile::Header) + "\r\n#a1," + root.toUtf8() +
                                       "/Jazz\r\n#1" + mark + " " + root.toUtf8() + "\r\n#" + root.toUtf8() +
                                       "\r\n#3,2\r\n" + root.toUtf8() + "/b.mp3\r\n");
    ASSERT_TRUE(p().playlistFile.LoadPlaylist(list, false, false));
    EXPECT_EQ(Texts(),
              (QStringList{Mark + " " + root, "    b.mp3", Mark + " " + root + "/Jazz", "    j.wav"}));
    EXPECT_TRUE(p().playlist.IsRefreshEntry(3));

    // The last song played and removed: the emptied playlist is refilled.
    FreshPlayer().settings.AutoPlay = false;
    List(root + "/Jazz", true);
    p().settings.RemovePlayedSongs = true;
    p().settings.RepeatMode = 1;
    AddEntry(HeaderEntry, root, Mark + " " + root);
    AddEntry(StreamSong, root + "/b.mp3", QStringLiteral("    b.mp3"));
    p().play.SongPath = root + "/b.mp3";
    p().songOrder.SongEnded(false, false);
    EXPECT_TRUE(Texts().contains("    j.wav"));
    EXPECT_FALSE(Texts().contains("    b.mp3"));

    // A refreshed song whose file is gone: the refresh drops it.
    ASSERT_TRUE(QFile::remove(root + "/Jazz/j.wav"));
    Touch(root + "/Jazz/i.wav");
    const int j = IndexOf(root + "/Jazz/j.wav");
    ASSERT_GE(j, 0);
    p().songOrder.CheckMissing(j);
    EXPECT_EQ(IndexOf(root + "/Jazz/j.wav"), -1);
    EXPECT_GE(IndexOf(root + "/Jazz/i.wav"), 0);

    // Idle for a minute with an empty playlist and AutoPlay on: refreshed, then played.
    FreshPlayer();
    List(root + "/Jazz", true);
    p().settings.AutoPlay = true;
    p().play.AutoPlayArmed = true;
    p().play.IdleSince = clock.Hundredths();
    clock.Advance(6100);
    p().playbackClock.eTimerTime();
    EXPECT_TRUE(Texts().contains("    i.wav"));
}

TEST_F(AutoRefreshTest, PipesDevicesLinkLoopsAndOddNamesInARefreshedFolder) {
    const QString odd = dir.filePath(QStringLiteral("Odd"));
    Touch(odd + "/plain.mp3");
    FifoWatch pipe(odd + "/pipe.mp3");
    ASSERT_TRUE(pipe.Created());
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), odd + "/device.wav"));
    ASSERT_TRUE(QFile::link(odd, odd + "/loop"));
    const QByteArray latin1 = EncodeFileName(odd) + "/caf\xE9.mp3";
    const QByteArray newline = EncodeFileName(odd) + "/two\nlines.mp3";
    for (const QByteArray& name : {latin1, newline}) {
        const int fd = ::creat(name.constData(), 0644);
        ASSERT_GE(fd, 0);
        ::close(fd);
    }
    List(odd, true);
    p().autoRefresher.xAutoRefreshNow();
    // Regular files only, the loop read once, a name with a line break left out (a playlist line
    // cannot hold it), a name that is not UTF-8 kept byte for byte.
    ASSERT_EQ(TaggedPaths().size(), 3);
    EXPECT_EQ(EncodeFileName(TaggedPaths()[1]), latin1);
    EXPECT_EQ(TaggedPaths()[2], odd + "/plain.mp3");
    EXPECT_EQ(pipe.ReadersSeen(), 0);
    // Unchanged the second time.
    const QStringList before = TaggedPaths();
    p().autoRefresher.xAutoRefreshNow();
    EXPECT_EQ(TaggedPaths(), before);
    // The temporary folder's removal reads names as text: these go by their bytes.
    for (const QByteArray& name : {latin1, newline})
        ::unlink(name.constData());
}

TEST_F(AutoRefreshTest, TheCaptionCountsTheSongsWhileABigTreeIsScanned) {
    for (int i = 0; i < 300; ++i)
        Touch(root + QStringLiteral("/Many/%1.mp3").arg(i, 3, 10, QChar(u'0')));
    List(root, true);
    QStringList counts;
    clock.OnDoEvents = [&] {
        const QString caption = p().display.ShownCaption;
        if (caption != Text(61) && (counts.isEmpty() || counts.last() != caption)) counts << caption;
    };
    clock.Step = 10; // each look at the window takes a tenth of a second: the caption may change
    p().autoRefresher.xAutoRefreshNow();
    clock.OnDoEvents = nullptr;
    // The count rises while the scan runs (the window's events run meanwhile), and the caption is
    // the player's again at the end.
    const QString prefix = Text(66, QString()).section(u' ', 0, 0);
    std::vector<int> shown;
    for (const QString& caption : counts) {
        ASSERT_TRUE(caption.startsWith(prefix)) << caption.toStdString();
        shown.push_back(caption.section(u' ', 1, 1).toInt());
    }
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    // Counted also inside the folder of 300 songs, before its songs were added.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](int n) { return n > 3 && n < 303; }))
        << counts.join(u'|').toStdString();
    EXPECT_EQ(p().display.ShownCaption, Text(0));
}
