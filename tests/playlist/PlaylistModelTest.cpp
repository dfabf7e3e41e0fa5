#include "core/Guards.h"
#include "playlist/Playlist.h"
#include "ui/WindowState.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Builds a playlist from rows written as text: "»name" is a header, anything else a song; the
// leading spaces are the indentation. Paths are "/m/<trimmed text>".
class PlaylistTest : public ::testing::Test {
protected:
    void Fill(std::initializer_list<const char*> rows) {
        for (const char* row : rows) {
            const QString text = QString::fromUtf8(row);
            const bool header = text.trimmed().startsWith(Playlist::HeaderMark);
            const QString name = text.trimmed().remove(Playlist::HeaderMark).trimmed();
            playlist.Append(Playlist::MakeRecord(header ? HeaderEntry : StreamSong, false, "/m/" + name),
                            text);
        }
    }
    QStringList Texts() const {
        QStringList out;
        for (int i = 0; i < playlist.EntryCount(); ++i)
            out << playlist.EntryText(i);
        return out;
    }
    // What the view sees: every row of the model.
    QStringList Rows() const {
        QStringList out;
        for (int i = 0; i < playlist.rowCount(); ++i)
            out << playlist.data(playlist.index(i), Qt::DisplayRole).toString();
        return out;
    }

    Guards guards;
    WindowState window;
    Playlist playlist{guards, window};
};

} // namespace

TEST_F(PlaylistTest, RecordsEncodeKindTagAndPath) {
    const QString record = Playlist::MakeRecord(CdTrack, true, "D:/Track07.cda");
    playlist.Append(record, "      CD Audio Track 07");
    EXPECT_EQ(playlist.Kind(0), CdTrack);
    EXPECT_TRUE(playlist.IsRefreshEntry(0));
    EXPECT_EQ(playlist.Path(0), "D:/Track07.cda");
    EXPECT_EQ(playlist.Indent(0), 6);
    EXPECT_EQ(record.size(), 2 + 14);
}

TEST_F(PlaylistTest, RemovingFixesTheCurrentAndQueuedIndices) {
    struct Case {
        int current, queued, removed;
        int currentAfter, queuedAfter; // -1: queue cleared
    } cases[] = {
        {5, 7, 2, 4, 6},  // above both: both move up
        {5, 7, 5, 4, 6},  // the current entry itself: moves to the entry before it
        {5, 7, 7, 5, -1}, // the queued entry: the queue is cleared
        {5, 7, 8, 5, 7},  // below both: nothing moves
        {0, 3, 0, 0, 2},  // a current entry of 0 stays 0
    };
    for (const Case& c : cases) {
        playlist.Clear();
        Fill({"»a", "    1", "    2", "    3", "    4", "    5", "    6", "    7", "    8", "    9"});
        playlist.CurrentEntry = c.current;
        playlist.NextEntry = c.queued;
        playlist.NextPath = playlist.Path(c.queued);
        int cleared = 0;
        playlist.OnQueueCleared = [&] { ++cleared; };
        playlist.RemoveEntry(c.removed);
        EXPECT_EQ(playlist.CurrentEntry, c.currentAfter) << c.removed;
        if (c.queuedAfter < 0) {
            EXPECT_TRUE(playlist.NextPath.isEmpty()) << c.removed;
            EXPECT_EQ(cleared, 1);
        } else {
            EXPECT_EQ(playlist.NextEntry, c.queuedAfter) << c.removed;
            EXPECT_EQ(playlist.Path(playlist.NextEntry), playlist.NextPath) << c.removed;
        }
        EXPECT_EQ(Rows(), Texts());
    }
}

TEST_F(PlaylistTest, RemovingTheOnlySongRemovesItsHeaderToo) {
    Fill({"»a", "    1"});
    playlist.RemoveEntry(1);
    EXPECT_EQ(playlist.EntryCount(), 0);
    EXPECT_EQ(playlist.rowCount(), 0);
    EXPECT_FALSE(window.Get(Control::eLabel, DirectoryLabel).Enabled);
    EXPECT_FALSE(window.Get(Control::eButton, DirectoriesButton).Enabled);
    EXPECT_EQ(window.Get(Control::eLabel, DirectoryLabel).Caption, "");
    EXPECT_EQ(window.HorizontalExtent, 0);
}

TEST_F(PlaylistTest, PruningRemovesEmptyHeadersFromTheEnd) {
    Fill({
        "»top",        // stays: heads a deeper header that has songs
        "  »sub",      // stays
        "      1",     //
        "  »empty",    // followed by a header of the same depth: removed
        "  »nested",   // its only child is an empty header: removed once that is gone
        "    »deeper", // followed by a shallower header: removed
        "»second",     //
        "    2",       //
        "»last",       // at the end: removed
    });
    playlist.CurrentEntry = 7;
    playlist.NextEntry = 7;
    playlist.NextPath = playlist.Path(7);
    playlist.PruneHeaders(false, 0);
    EXPECT_EQ(Texts(), (QStringList{"»top", "  »sub", "      1", "»second", "    2"}));
    EXPECT_EQ(Rows(), Texts());
    EXPECT_EQ(playlist.CurrentEntry, 4);
    EXPECT_EQ(playlist.NextEntry, 4);
}

TEST_F(PlaylistTest, PruningFromAnIndexLeavesTheEntriesBeforeIt) {
    Fill({"»a", "»b", "    1", "»c"});
    playlist.PruneHeaders(false, 1);
    EXPECT_EQ(Texts(), (QStringList{"»a", "»b", "    1"}));
}

TEST_F(PlaylistTest, FindEntryLooksAtTheCurrentEntryFirstAndComparesExactly) {
    Fill({"    x", "»a", "    1", "    2"});
    EXPECT_EQ(playlist.FindEntry("/m/2", {}), 3);
    EXPECT_EQ(playlist.FindEntry("/M/2", {}), 0); // paths keep their case on Linux
    EXPECT_EQ(playlist.FindEntry("", "/m/1"), 2); // empty: the playing song's path
    EXPECT_EQ(playlist.FindEntry("/m/x", {}), 0); // index 0 reads as "not found"...
    playlist.CurrentEntry = 0;
    EXPECT_EQ(playlist.FindEntry("/m/missing", {}), 0);
    playlist.CurrentEntry = 2;
    EXPECT_EQ(playlist.FindEntry("/m/1", {}), 2); // ...unless it is the current entry
}

TEST_F(PlaylistTest, TheDirectoryListHoldsTheHeaders) {
    Fill({"»a", "    1"});
    playlist.FillDirList();
    EXPECT_FALSE(window.Get(Control::eLabel, DirectoryLabel).Enabled); // one header: nothing to choose
    EXPECT_EQ(window.Get(Control::eLabel, DirectoryLabel).Caption, "»a");

    Fill({"»b", "    22"});
    playlist.FillDirList();
    EXPECT_TRUE(window.Get(Control::eLabel, DirectoryLabel).Enabled);
    EXPECT_TRUE(window.Get(Control::eButton, DirectoriesButton).Enabled);
    EXPECT_EQ(playlist.DirList().stringList(), (QStringList{"»a", "»b"}));
    EXPECT_EQ(playlist.DirRowEntry(), (std::vector<int>{0, 2}));
    EXPECT_EQ(window.HorizontalExtent, 6 * 7 + 4);
}

TEST_F(PlaylistTest, GoingToADirectorySelectsItsHeaderAndBringsItIntoView) {
    Fill({"»a", "    1", "»b", "    2", "    3", "    4"});
    playlist.FillDirList();
    QSignalSpy scrolls(&playlist, &Playlist::ensureVisible);
    playlist.DirListIndex = 1;
    playlist.DirListGo();
    EXPECT_EQ(playlist.SelectedRows(), (std::vector<int>{2}));
    EXPECT_EQ(playlist.ListIndex(), 2);
    ASSERT_FALSE(scrolls.isEmpty());
    EXPECT_EQ(scrolls.first().at(0).toInt(), 3); // first to the end...
    EXPECT_EQ(scrolls.last().at(0).toInt(), 2);  // ...then back to the header
}

TEST_F(PlaylistTest, SelectEntryStaysWithinTheRows) {
    Fill({"»a", "    1", "    2"});
    QSignalSpy scrolls(&playlist, &Playlist::ensureVisible);
    playlist.SelectEntry(0, false);
    playlist.SelectEntry(2, true);
    for (const QList<QVariant>& s : scrolls) {
        EXPECT_GE(s.at(0).toInt(), 0);
        EXPECT_LE(s.at(0).toInt(), 2);
    }
    EXPECT_EQ(playlist.SelectedRows(), (std::vector<int>{0, 2}));
    playlist.SelectEntry(3, false); // beyond the end: nothing happens
    EXPECT_EQ(playlist.SelectedRows(), (std::vector<int>{0, 2}));
    guards.Working = true; // nothing is selected while the playlist is being changed
    playlist.SelectEntry(1, false);
    EXPECT_EQ(playlist.SelectedRows(), (std::vector<int>{0, 2}));
}

TEST_F(PlaylistTest, HoldsAtMost32768Entries) {
    {
        Playlist::BulkChange bulk(playlist);
        for (int i = 0; i < Playlist::MaxEntries; ++i)
            ASSERT_TRUE(playlist.Append(Playlist::MakeRecord(StreamSong, false, "/s"), "    s"));
    }
    EXPECT_FALSE(playlist.Append(Playlist::MakeRecord(StreamSong, false, "/t"), "    t"));
    EXPECT_EQ(playlist.EntryCount(), Playlist::MaxEntries);
    EXPECT_EQ(playlist.rowCount(), Playlist::MaxEntries);
}
