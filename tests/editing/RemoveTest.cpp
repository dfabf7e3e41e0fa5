// "Remove song(s)" and "Remove": songs, headers with their subtrees, and what happens to the
// current and the queued entry.
#include "editing/EditingFixture.h"

class RemoveTest : public EditingFixture {};

TEST_F(RemoveTest, RemoveSongsLeavesSelectedHeadersThatStillHeadSongs) {
    Select({0, 1, 2});
    list().CurrentEntry = 7;
    Playlist_(11);
    EXPECT_EQ(Texts(), (QStringList{"» /m", "  » sub", "      c.mp3", "      d.mod", "» /n", "    e.mp3"}));
    EXPECT_EQ(list().CurrentEntry, 5);
    EXPECT_EQ(list().rowCount(), 6);
    EXPECT_TRUE(list().IsSelected(0)); // the header stays marked

    // The last songs under a header take it along (pruning).
    Select({5});
    Playlist_(11);
    EXPECT_EQ(Texts(), (QStringList{"» /m", "  » sub", "      c.mp3", "      d.mod"}));
    EXPECT_EQ(p().playlist.DirList().rowCount(), 2); // the directory list follows
}

TEST_F(RemoveTest, RemoveTakesASelectedHeaderWithItsSubtree) {
    Select({3});
    list().CurrentEntry = 7; // a song after the block stays the current song
    Queue(5);                // the queued song is inside the block
    Playlist_(12);
    EXPECT_EQ(Texts(), (QStringList{"» /m", "    a.mp3", "    b.mp3", "» /n", "    e.mp3"}));
    EXPECT_EQ(list().CurrentEntry, 4);
    EXPECT_EQ(list().Path(list().CurrentEntry), "/n/e.mp3");
    EXPECT_TRUE(list().NextPath.isEmpty());
    EXPECT_FALSE(p().window.Get(Control::eLabel, NextLabel).Highlighted);
}

TEST_F(RemoveTest, IndexFixUpsAroundARemovedBlock) {
    struct Case {
        int current, queued;       // queued -1: nothing queued
        int newCurrent, newQueued; // newQueued -1: the queue is cleared
    };
    // Removing header 0 takes rows 0..5.
    const Case cases[] = {
        {7, 7, 1, 1}, // after the block: both move up by six
        {4, 6, 0, 0}, // inside the block: the current entry goes to the block's place
        {0, 2, 0, -1},
    };
    for (const Case& c : cases) {
        player = std::make_unique<Player>(clock, view);
        Build();
        list().CurrentEntry = c.current;
        if (c.queued >= 0) Queue(c.queued);
        Select({0});
        Playlist_(12);
        EXPECT_EQ(Texts(), (QStringList{"» /n", "    e.mp3"}));
        EXPECT_EQ(list().CurrentEntry, c.newCurrent) << c.current;
        if (c.newQueued < 0) {
            EXPECT_TRUE(list().NextPath.isEmpty()) << c.queued;
        } else {
            EXPECT_EQ(list().NextEntry, c.newQueued) << c.queued;
            EXPECT_EQ(list().Path(list().NextEntry), list().NextPath);
        }
    }
}

TEST_F(RemoveTest, RemovingEverythingAndGuards) {
    Select({0, 1, 2, 3, 4, 5, 6, 7});
    p().guards.Working = true;
    Playlist_(12);
    EXPECT_EQ(list().EntryCount(), 8);
    p().guards.Working = false;
    p().guards.Busy = true;
    Playlist_(12);
    EXPECT_EQ(list().EntryCount(), 8);
    p().guards.Busy = false;
    Playlist_(12);
    EXPECT_EQ(list().EntryCount(), 0);
    EXPECT_EQ(list().rowCount(), 0);
    Playlist_(12); // an empty playlist: nothing to do
}

TEST_F(RemoveTest, InvertSelectionAndRandomItem) {
    Select({1, 2});
    Playlist_(10);
    EXPECT_EQ(list().SelectedRows(), (std::vector<int>{0, 3, 4, 5, 6, 7}));
    for (int i = 0; i < 20; ++i) {
        clock.Advance(7);
        Playlist_(7);
        const std::vector<int> selected = list().SelectedRows();
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_NE(list().Kind(selected[0]), HeaderEntry);
    }
}
