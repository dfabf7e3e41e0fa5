// The menu table: every item's caption comes from the text table, submenus hang where they should,
// keys are not given twice, and the design marks and hidden items are as the window starts.
#include "ui/MenuTable.h"

#include "base/TextTable.h"
#include "support/PlayerFixture.h"

#include <set>

// One pass over the whole table with two sets that live across all menus, so a clash between two
// different menus is found as well as one inside a menu.
TEST(MenuTable, CaptionsSubmenusAndKeysAreConsistent) {
    std::set<QString> keys, arrays;
    int submenus = 0;
    for (const MenuDef& menu : MenuTable()) {
        // The second part of insert's result is false when the name was there before. Lookups such
        // as FindMenuItem go by this name, so two menus sharing one could not be told apart.
        EXPECT_TRUE(arrays.insert(QLatin1String(menu.items)).second) << menu.items;
        if (menu.place == MenuPlace::Bar) {
            EXPECT_FALSE(Text(menu.text).isEmpty()) << menu.name;
        }
        if (menu.place == MenuPlace::Submenu) {
            ++submenus;
            // The link is checked from both ends: ParentOf must find an item for the submenu, and
            // that item's submenu field must name this very items array.
            const MenuParent parent = ParentOf(menu);
            // A fatal check, because the next statement builds a string from parent.items and
            // reads through the item found with it.
            ASSERT_NE(parent.items, nullptr) << menu.items << " hangs nowhere";
            EXPECT_EQ(FindMenuItem(QLatin1String(parent.items), parent.index)->submenu,
                      std::string(menu.items));
        }
        // Starting at -1 lets the first index be 0. Indexes must rise strictly, which also rules
        // out duplicates, but gaps are allowed.
        int previous = -1;
        for (const MenuItemDef& item : menu.itemDefs) {
            EXPECT_GT(item.index, previous) << menu.items;
            previous = item.index;
            // A separator may carry neither text nor key. An ordinary item with text number 0
            // passes without a caption check, so such an item has to get its caption from
            // somewhere other than the text table.
            if (item.flags & MenuSeparator) {
                EXPECT_EQ(item.text, 0);
                EXPECT_EQ(item.shortcut, nullptr);
            } else if (item.text) {
                EXPECT_FALSE(Text(item.text).isEmpty()) << menu.items << "(" << item.index << ")";
            }
            if (item.submenu) {
                // Together with the parent check above this rules out an item that opens a menu
                // the table does not hold.
                EXPECT_NE(FindMenu(QLatin1String(item.submenu)), nullptr) << item.submenu;
            }
            if (item.shortcut) {
                // Keys are compared as written, so "Shift+F5" and "F5" are two keys, while the
                // same spelling in any two menus fails.
                EXPECT_TRUE(keys.insert(QLatin1String(item.shortcut)).second)
                    << "key given twice: " << item.shortcut;
            }
        }
    }
    // A fixed total, to be changed along with the table whenever a submenu is added or removed.
    EXPECT_EQ(submenus, 8);
}

// This pins the listed keys to their items; the uniqueness test above would not notice two items
// swapping keys. It looks in one direction, so a key given to an item that is not listed here
// passes.
TEST(MenuTable, KeysOfTheItems) {
    struct Key {
        const char* items;
        int index;
        const char* key;
    };
    const Key table[] = {
        {"mFMenu", 0, "Shift+Ins"}, {"mFMenu", 1, "Ctrl+Ins"},
        {"mFMenu", 6, "Ctrl+N"},    {"mFMenu", 7, "Ctrl+L"},
        {"mFMenu", 9, "Ctrl+D"},    {"mFMenu", 10, "Ctrl+S"},
        {"mFMenu", 11, "Ctrl+A"},   {"mFMenu", 13, "Ctrl+C"},
        {"mFMenu", 15, "Ctrl+Q"},   {"mPMenu", 5, "Ctrl+F"},
        {"mPMenu", 6, "F3"},        {"mPMenu", 8, "Ctrl+G"},
        {"mPMenu", 10, "Ctrl+I"},   {"mPMenu", 11, "Del"},
        {"mPMenu", 12, "Ctrl+R"},   {"mPMenu", 13, "Ctrl+E"},
        {"mPMenu", 14, "Ctrl+P"},   {"mPMenu", 19, "Shift+Del"},
        {"mPMenu", 21, "Ctrl+X"},   {"mOMenu", 1, "F9"},
        {"mOMenu", 2, "F11"},       {"mOMenu", 14, "Shift+F12"},
        {"mOMenu", 15, "F12"},      {"mTMenu", 0, "F5"},
        {"mTMenu", 1, "Shift+F5"},  {"mTMenu", 2, "Ctrl+F5"},
        {"mTMenu", 3, "F6"},        {"mTMenu", 5, "F2"},
        {"mTMenu", 7, "F4"},        {"mTMenu", 9, "F7"},
        {"mHm", 0, "F1"},
    };
    for (const Key& k : table) {
        const MenuItemDef* item = FindMenuItem(QLatin1String(k.items), k.index);
        // Stops the test before the null item would be read in the next line.
        ASSERT_NE(item, nullptr) << k.items << "(" << k.index << ")";
        // EXPECT_STREQ compares the characters and not the pointers, and it reports an item
        // without a key as a failure instead of reading through null.
        EXPECT_STREQ(item->shortcut, k.key) << k.items << "(" << k.index << ")";
    }
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name and the
// table tests need no player.
class MenuDesignTest : public PlayerFixture {};

TEST_F(MenuDesignTest, TheWindowStartsWithTheDesignedMenus) {
    const WindowState& w = p().window;
    // The return type is deduced without a reference, so each call hands back a copy of the item's
    // state as it is at that moment.
    auto item = [&](const char* items, int index) { return w.Menu(QLatin1String(items), index); };
    // WholeMenu with the name mF addresses the menu in the bar itself; the lines below use mFMenu
    // and an index for the items inside it.
    EXPECT_EQ(w.Menu(QStringLiteral("mF"), WholeMenu).Caption, Text(200));
    EXPECT_EQ(item("mFMenu", 0).Caption, Text(201));
    // A separator has no text number in the table, yet its caption in the window is a dash.
    EXPECT_EQ(item("mFMenu", 12).Caption, "-");
    EXPECT_EQ(item("mFPLoad", 0).Caption, Text(55));

    // Repeat all, crossfading and the toggles that are on by default carry marks.
    for (auto [items, index] : {std::pair{"mCMenu", 8},
                                {"mIMenu", 12},
                                {"mMRepeat", 1},
                                {"mOMenu", 7},
                                {"mIOptions", 4},
                                {"mOMenu", 0},
                                {"mIOptions", 0},
                                {"mOMenu", 5},
                                {"mIOptions", 2},
                                {"mOMenu", 1},
                                {"mOMenu", 2},
                                {"mOMenu", 4},
                                {"mCVolume", 3}})
        EXPECT_TRUE(item(items, index).Checked) << items << "(" << index << ")";
    // The unmarked neighbours matter as much: mode 1 marks item 7 alone, so 8 and 9 must be bare,
    // and items 6 and 3 are one option that is off in both menus.
    for (auto [items, index] : {std::pair{"mOMenu", 6}, {"mOMenu", 8}, {"mOMenu", 9}, {"mIOptions", 3}})
        EXPECT_FALSE(item(items, index).Checked) << items << "(" << index << ")";

    // Items that rules show later.
    for (auto [items, index] : {std::pair{"mFMenu", 3},
                                {"mFMenu", 4},
                                {"mFMenu", 5},
                                {"mFPLoad", 1},
                                {"mUMenu", 2},
                                {"mUMenu", 3},
                                {"mPMenu", 18},
                                {"mPMenu", 19},
                                {"mTMenu", 0},
                                {"mTMenu", 1},
                                {"mTMenu", 2},
                                {"mIMenu", 0},
                                {"mIMenu", 1},
                                {"mIMenu", 15},
                                {"mIMenu", 21},
                                {"mMMenu", 8},
                                {"mMMenu", 9}})
        EXPECT_FALSE(item(items, index).Visible) << items << "(" << index << ")";
    // Its neighbours 18 and 19 start hidden, so this shows that their hiding does not reach on to
    // the last item.
    EXPECT_TRUE(item("mPMenu", 21).Visible);
}

// A menu name the table does not hold is a caller's typo: it must stop the run instead of
// quietly creating an item that no window ever shows.
TEST(MenuNamesDeathTest, UnknownMenuNameFails) {
    // In this style the child process runs the test program afresh up to the death statement
    // instead of going on from a bare fork, which matters once other threads may exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WindowState w;
    // The statement runs in the child, so w in this process stays as it was and can be used again
    // below. The second argument is a pattern that must be found in what the child writes to
    // standard error.
    EXPECT_DEATH(w.SetMenuChecked(QStringLiteral("mOMenuu"), 0, true), "unknown menu mOMenuu");
    EXPECT_DEATH(w.Menu(QStringLiteral("mX"), 3), "unknown menu mX");
    // The counterpart to the two deaths: both spellings of an existing menu must return normally.
    // A check that knew just one of them would end the run here.
    w.SetMenuChecked(QStringLiteral("mOMenu"), 0, true); // names and item arrays both count
    w.SetMenuChecked(QStringLiteral("mO"), 0, true);
    EXPECT_TRUE(w.Menu(QStringLiteral("mOMenu"), 0).Checked);
}
