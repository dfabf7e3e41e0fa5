// Find, find next with its wrap, and find current which alternates between the current and the
// queued song.
#include "base/TextTable.h"
#include "editing/EditingFixture.h"

class FindTest : public EditingFixture {};

TEST_F(FindTest, FindAsksForTheTextAndFindsTheNextRowInAnyLetterCase) {
    view.InputAnswers = {"MP3"};
    Select({5});
    Playlist_(5);
    ASSERT_EQ(view.Prompts.size(), 1u);
    EXPECT_EQ(view.Prompts[0].prompt, Text(71));
    EXPECT_EQ(view.Prompts[0].title, Text(70));
    EXPECT_EQ(view.Prompts[0].defaultText, "");
    EXPECT_EQ(p().playlistMenu.FindText, "MP3");
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{7});

    Playlist_(6); // find next from the last row wraps to the top
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{1});
    Playlist_(6);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{2});
    EXPECT_EQ(view.Prompts.size(), 1u); // find next asks only while there is no text
}

TEST_F(FindTest, WrapsAroundToTheFocusRowItselfAndIgnoresBlankAnswers) {
    view.InputAnswers = {"  ", "e.MP3"};
    Select({7});
    Playlist_(5); // blank: nothing changes
    EXPECT_EQ(p().playlistMenu.FindText, "");
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{7});
    Playlist_(6); // no text yet: find next asks
    EXPECT_EQ(view.Prompts.size(), 2u);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{7}); // only the focus row matches
    EXPECT_EQ(list().ListIndex(), 7);

    // Headers are searched too, with their indentation.
    view.InputAnswers = {"  » s"};
    Playlist_(5);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{3});
    EXPECT_EQ(view.Prompts.back().defaultText, "e.MP3");
}

TEST_F(FindTest, FindCurrentAlternatesBetweenTheCurrentAndTheQueuedSong) {
    p().play.SongPath = "/m/b.mp3";
    list().CurrentEntry = 2;
    Queue(5);
    Select({0});
    Playlist_(4);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{2});
    Playlist_(4);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{5});
    Playlist_(4);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{2});

    // A queued entry that moved is found by its path.
    list().NextEntry = 1;
    Playlist_(4);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{5});
    EXPECT_EQ(list().NextEntry, 5);

    // Nothing queued: the current song stays selected.
    p().UpdateDisplay(DisplayUpdate::QueueCleared);
    Select({2});
    Playlist_(4);
    EXPECT_EQ(list().SelectedRows(), std::vector<int>{2});
}
