// Kiosk mode and the command-line switches against the menu items they hide, and how their hiding
// combines with the rules that show items later.
#include "base/TextTable.h"
#include "settings/SettingMarks.h"
#include "support/PlayerFixture.h"

namespace {

// The name is an items array with an index or, together with WholeMenu, the name of a menu in the
// bar.
struct Item {
    const char* items;
    int index;
};

// The hidden items are what the switches must take away. The shown ones are mostly neighbours that
// must survive, so that hiding too much fails as well.
struct SwitchCase {
    const char* arguments;
    std::vector<Item> hidden;
    std::vector<Item> shown;
};

// The first row has no switches and shows that items hidden further down are there to begin with.
// "/secure" in small letters shows that case does not matter. Switches also work together:
// "/KIOSK" and "/NOPLMENU" leave item 15 in mFMenu, and once "/NOQUIT" takes that too the whole mF
// goes. "/VOLUME" keeps items 13 and 14 of mCMenu, which "/KIOSK" alone hides.
const SwitchCase Cases[] = {
    {"",
     {},
     {{"mFMenu", 0},
      {"mFMenu", 8},
      {"mFMenu", 14},
      {"mFMenu", 15},
      {"mO", WholeMenu},
      {"mT", WholeMenu},
      {"mIMenu", 27},
      {"mOMenu", 1},
      {"mTMenu", 3},
      {"mUMenu", 5},
      {"mPMenu", 21}}},
    {"/NOPLMENU", {{"mFMenu", 8}}, {{"mFMenu", 14}, {"mFMenu", 15}}},
    {"/NOQUIT",
     {{"mFMenu", 14}, {"mFMenu", 15}, {"mIMenu", 26}, {"mIMenu", 27}},
     {{"mF", WholeMenu}, {"mMMenu", 11}}},
    {"/secure",
     {{"mFMenu", 0},
      {"mFMenu", 2},
      {"mFMenu", 7},
      {"mFMenu", 11},
      {"mUMenu", 4},
      {"mUMenu", 5},
      {"mPMenu", 20},
      {"mPMenu", 21},
      {"mOLoadPSet", 0},
      {"mOLoadPSet", 1},
      {"mTMenu", 6},
      {"mTMenu", 7},
      {"mIMenu", 22},
      {"mIMenu", 23}},
     {{"mFMenu", 1}, {"mFMenu", 6}, {"mPMenu", 17}, {"mTMenu", 5}, {"mIMenu", 20}}},
    {"/NOSETUP",
     {{"mOMenu", 11}, {"mOMenu", 12}, {"mOMenu", 13}, {"mOMenu", 15}, {"mIOptions", 7}, {"mIOptions", 8}},
     {{"mOMenu", 14}}},
    {"/NOAUTOSETUP", {{"mTMenu", 3}, {"mTMenu", 4}}, {{"mTMenu", 5}}},
    {"/NOAUTOREFRESH", {{"mTMenu", 3}, {"mTMenu", 4}}, {{"mTMenu", 5}}},
    {"/NOSPECTRUM", {{"mOMenu", 1}}, {{"mOMenu", 2}}},
    {"/NOPRESETS", {{"mOMenu", 11}}, {{"mOMenu", 12}}},
    {"/KIOSK",
     {{"mFMenu", 0},  {"mFMenu", 1},  {"mFMenu", 2},  {"mFMenu", 6},  {"mFMenu", 7},     {"mFMenu", 9},
      {"mFMenu", 10}, {"mFMenu", 11}, {"mFMenu", 13}, {"mCMenu", 0},  {"mCMenu", 1},     {"mCMenu", 2},
      {"mCMenu", 3},  {"mCMenu", 4},  {"mCMenu", 7},  {"mCMenu", 12}, {"mCMenu", 13},    {"mCMenu", 14},
      {"mUMenu", 5},  {"mPMenu", 0},  {"mPMenu", 9},  {"mPMenu", 14}, {"mO", WholeMenu}, {"mT", WholeMenu}},
     {{"mFMenu", 8},
      {"mFMenu", 14},
      {"mFMenu", 15},
      {"mCMenu", 5},
      {"mCMenu", 6},
      {"mCMenu", 15},
      {"mPMenu", 1},
      {"mPMenu", 2},
      {"mPMenu", 21}}},
    {"/LOCKED /VOLUME", {{"mCMenu", 0}}, {{"mCMenu", 13}, {"mCMenu", 14}}},
    {"/KIOSK /NOPLMENU", {{"mFMenu", 8}, {"mFMenu", 14}}, {{"mFMenu", 15}}},
    {"/KIOSK /NOPLMENU /NOQUIT", {{"mF", WholeMenu}}, {}},
};

} // namespace

class SwitchMenuTest : public PlayerFixture {
protected:
    bool Visible(const Item& item) { return p().window.Menu(QLatin1String(item.items), item.index).Visible; }
    // A new player on the same fakes; the old one's timers go with it.
    void Fresh() {
        // This counts on the timer ids being consecutive from the first to the last named here; an
        // id added outside that range would go on running in the shared clock.
        for (int id = SpectrumTimerId; id <= MiniDisplayTimerId; ++id)
            clock.KillTimer(id);
        // The new player is built before the assignment destroys the old one, so both exist for a
        // moment. References taken from p() before this call are no longer valid after it.
        player = std::make_unique<Player>(clock, view);
        // A new player does not know the fake library, so it is handed over here, before any Start
        // can reach for sound.
        player->sound.UseLibrary(&sound);
    }
};

TEST_F(SwitchMenuTest, SwitchesHideTheirItems) {
    for (const SwitchCase& c : Cases) {
        SCOPED_TRACE(c.arguments);
        // What a switch hides stays hidden for the life of its player, so the rows would add up
        // without a new one for each.
        Fresh();
        // The first row's empty text has to become an empty list; without SkipEmptyParts it would
        // be a single empty argument.
        ASSERT_TRUE(Start(QString::fromLatin1(c.arguments).split(u' ', Qt::SkipEmptyParts)));
        for (const Item& item : c.hidden)
            EXPECT_FALSE(Visible(item)) << item.items << "(" << item.index << ")";
        for (const Item& item : c.shown)
            EXPECT_TRUE(Visible(item)) << item.items << "(" << item.index << ")";
    }
}

// The two switches rename different items: "/SHELL" the quit items of the file and tray menus,
// "/KIOSK" item 21 of mPMenu, which stays visible in that mode.
TEST_F(SwitchMenuTest, ShellRenamesTheQuitItemsAndKioskRenamesTheLastPlaylistItem) {
    ASSERT_TRUE(Start({"/SHELL", "/KIOSK"}));
    EXPECT_EQ(p().window.Menu(QStringLiteral("mFMenu"), 15).Caption, Text(214));
    EXPECT_EQ(p().window.Menu(QStringLiteral("mIMenu"), 27).Caption, Text(358));
    EXPECT_EQ(p().window.Menu(QStringLiteral("mPMenu"), 21).Caption, Text(234));
}

// Hiding by a switch outlasts showing by a rule: an item appears only if its rule wants it and no
// switch has hidden it. The first half tries to break this with a switch set, and the second shows
// that the same rule works without one.
TEST_F(SwitchMenuTest, RulesThatShowItemsCannotBringBackWhatASwitchHid) {
    ASSERT_TRUE(Start({"/SECURE"}));
    p().settings.DeleteFiles = true;
    SettingMarks::ShowDeleteItems(p());
    // "/SECURE" hid the current song's delete items and the playlist's from separator 18 on; the
    // tray's delete item too. DeleteFiles shows only what the switch left alone.
    for (Item item :
         {Item{"mUMenu", 2}, Item{"mUMenu", 3}, Item{"mPMenu", 18}, Item{"mPMenu", 19}, Item{"mIMenu", 21}})
        EXPECT_FALSE(Visible(item)) << item.items << "(" << item.index << ")";
    // Whatever rule asks for them.
    p().window.SetMenuVisible(QStringLiteral("mPMenu"), 19, true);
    // The second item has nothing to do with deleting files, so the protection is shown to lie in
    // SetMenuVisible and not in the rule for the delete items.
    p().window.SetMenuVisible(QStringLiteral("mFMenu"), 0, true);
    EXPECT_FALSE(Visible({"mPMenu", 19}));
    EXPECT_FALSE(Visible({"mFMenu", 0}));
    // Reachability follows the same decision, so a key or command for the item is stopped along
    // with its display.
    EXPECT_FALSE(p().menus.Reachable(QStringLiteral("mPMenu"), 19));

    // Without the switch the same rule shows them, and hides them again when switched off.
    Fresh();
    ASSERT_TRUE(Start());
    p().settings.DeleteFiles = true;
    SettingMarks::ShowDeleteItems(p());
    for (Item item :
         {Item{"mUMenu", 2}, Item{"mUMenu", 3}, Item{"mPMenu", 18}, Item{"mPMenu", 19}, Item{"mIMenu", 21}})
        EXPECT_TRUE(Visible(item)) << item.items << "(" << item.index << ")";
    // Changing the setting does not move the items by itself; the rule has to be run again, in
    // this direction too.
    p().settings.DeleteFiles = false;
    SettingMarks::ShowDeleteItems(p());
    EXPECT_FALSE(Visible({"mPMenu", 19}));
}

// Two reasons for hiding meet here. Without directories the rule hides items, and it shows them
// again once there are some; what a switch has hidden stays away either way.
TEST_F(SwitchMenuTest, AutorefreshItemsFollowTheDirectoriesUnlessASwitchHidThem) {
    ASSERT_TRUE(Start({"/NOAUTOSETUP"}));
    p().autoRefresh.RefreshDir = {QStringLiteral("/music")};
    // One flag for each directory, so this list must stay as long as RefreshDir.
    p().autoRefresh.RefreshSubdirs = {true};
    p().autoRefresher.ShowAutoRefreshItems();
    for (Item item :
         {Item{"mTMenu", 0}, Item{"mTMenu", 1}, Item{"mTMenu", 2}, Item{"mTMenu", 4}, Item{"mIMenu", 15}})
        EXPECT_TRUE(Visible(item)) << item.items << "(" << item.index << ")";
    // "/NOAUTOSETUP" hides item 3 for good. Item 4 was out of sight after that start too, but for
    // want of directories, which is why it is visible above.
    EXPECT_FALSE(Visible({"mTMenu", 3}));

    Fresh();
    ASSERT_TRUE(Start({"/NOAUTOREFRESH"}));
    p().autoRefresh.RefreshDir = {QStringLiteral("/music")};
    p().autoRefresh.RefreshSubdirs = {true};
    p().autoRefresher.ShowAutoRefreshItems();
    EXPECT_FALSE(Visible({"mTMenu", 0}));
    // The switch covers items of mTMenu but not this one in the tray menu, so here the directories
    // alone decide.
    EXPECT_TRUE(Visible({"mIMenu", 15}));
}

// Each letter is one drive. With two, items 4 and 5 of mFMenu show and mCDMenu gets a caption per
// drive; with one, item 3 takes the place of item 4.
TEST_F(SwitchMenuTest, CdItemsByNumberOfDrives) {
    // Set before Start, which is when the drives are looked up and the items arranged.
    sound.DriveLetters = std::string("DE");
    ASSERT_TRUE(Start());
    EXPECT_FALSE(Visible({"mFMenu", 3}));
    EXPECT_TRUE(Visible({"mFMenu", 4}));
    EXPECT_TRUE(Visible({"mFMenu", 5}));
    EXPECT_EQ(p().window.Menu(QStringLiteral("mCDMenu"), 0).Caption, "CD Drive &D:");
    EXPECT_EQ(p().window.Menu(QStringLiteral("mCDMenu"), 1).Caption, "CD Drive &E:");

    // In kiosk mode only "/CD" brings the CD items.
    for (const char* args : {"/KIOSK", "/KIOSK /CD"}) {
        Fresh();
        // The fake outlives the players, so it would still report the two drives from above; this
        // makes it a single "D".
        sound.DriveLetters = std::string(1, 'D');
        ASSERT_TRUE(Start(QString::fromLatin1(args).split(u' ')));
        // The expected result comes from the arguments themselves: false for "/KIOSK" and true
        // once "/CD" is added.
        const bool cd = QString::fromLatin1(args).contains(QLatin1String("/CD"));
        EXPECT_EQ(Visible({"mFMenu", 3}), cd) << args;
        EXPECT_EQ(Visible({"mFMenu", 5}), cd) << args;
    }
}
