// The item list control's arithmetic: which item is current, which items are in view, where each
// item sits and when the scroll buttons show.
#include "ui/ItemList.h"

#include <gtest/gtest.h>

namespace {

// A list of `count` items in a control `height` pixels high and 81 wide (pitch 64 pixels).
ItemList ListOf(int count, int height) {
    ItemList list;
    list.Resize(81, height);
    list.SetItemCount(count);
    return list;
}

TEST(ItemList, VisibleCountAndScrollingByWholeItems) {
    const struct {
        int count, height;
        int chosen; // item chosen after setting the count
        int visible, top;
        bool up, down;
    } cases[] = {
        {3, 241, 2, 3, 0, false, false}, // the settings dialog: all three fit
        {3, 80, 1, 1, 1, true, true},    // room for one: item 1 scrolls into view
        {3, 80, 2, 1, 2, true, false},
        {3, 20, 2, 1, 2, true, false},  // shorter than one item still shows one
        {5, 208, 3, 3, 2, true, false}, // a middle item keeps its lower neighbour in view
        {5, 208, 4, 3, 2, true, false}, // the last item needs no neighbour
        {6, 208, 2, 3, 1, true, true},
        {0, 241, 0, 0, 0, false, false},
    };
    for (const auto& t : cases) {
        ItemList list = ListOf(t.count, t.height);
        list.Choose(t.chosen);
        const auto name = ::testing::Message()
                          << t.count << " items, " << t.height << " px, item " << t.chosen;
        EXPECT_EQ(list.VisibleItems(), t.visible) << name;
        EXPECT_EQ(list.TopItem(), t.top) << name;
        EXPECT_EQ(list.UpButtonVisible(), t.up) << name;
        EXPECT_EQ(list.DownButtonVisible(), t.down) << name;
    }
}

TEST(ItemList, TheCurrentItemPropertyRefusesItsOwnValueAndNonItemsButAChoiceAlwaysCounts) {
    ItemList list = ListOf(3, 241);
    EXPECT_FALSE(list.SetCurrentItem(0));
    EXPECT_FALSE(list.SetCurrentItem(3));
    EXPECT_FALSE(list.SetCurrentItem(-1));
    EXPECT_TRUE(list.SetCurrentItem(2));
    EXPECT_EQ(list.CurrentItem(), 2);
    EXPECT_TRUE(list.Choose(2)); // clicking the current item still raises ItemClick
    EXPECT_FALSE(list.Choose(3));
    // Setting the count again starts from item 0.
    list.SetItemCount(2);
    EXPECT_EQ(list.CurrentItem(), 0);
}

TEST(ItemList, KeysStepWithinTheItems) {
    ItemList list = ListOf(3, 241);
    EXPECT_EQ(list.KeyTarget(-1), -1);
    EXPECT_EQ(list.KeyTarget(+1), 1);
    list.Choose(2);
    EXPECT_EQ(list.KeyTarget(+1), -1);
    EXPECT_EQ(list.KeyTarget(-1), 1);
    EXPECT_EQ(ListOf(0, 241).KeyTarget(+1), -1);
}

TEST(ItemList, ItemsArePlacedByPitchFromTheTopItem) {
    ItemList list = ListOf(3, 80);
    EXPECT_EQ(list.PicturePlace(0), QRect(24, 16, 32, 32));
    EXPECT_EQ(list.CaptionPlace(0), QRect(6, 48, 69, 16));
    list.ScrollDown();
    EXPECT_EQ(list.TopItem(), 1);
    EXPECT_EQ(list.PicturePlace(1), QRect(24, 16, 32, 32));
    EXPECT_EQ(list.PicturePlace(0).top(), 16 - 64);
    list.ScrollDown();
    list.ScrollDown(); // nothing more below
    EXPECT_EQ(list.TopItem(), 2);
    list.SetTextHeight(32);
    EXPECT_EQ(list.CaptionPlace(2), QRect(6, 48, 69, 32));
    EXPECT_EQ(list.VisibleItems(), 1);
    list.Resize(81, 500); // everything fits again: back to the top
    EXPECT_EQ(list.TopItem(), 0);
    EXPECT_FALSE(list.UpButtonVisible() || list.DownButtonVisible());
}

} // namespace
