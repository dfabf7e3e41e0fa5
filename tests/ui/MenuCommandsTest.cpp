// What the Playcontrol, volume, Options, tray and mini menu items do, their guards, and that items
// the user cannot reach do nothing.
#include "base/TextTable.h"
#include "playback/SoundSetup.h"
#include "support/PlayerFixture.h"

#include <gmock/gmock.h>

// Choose names an item by its items array and index, and it is where reachability is tested: a
// hidden item is dropped there, as the last test shows. The tests that call an _Click handler
// directly go round Choose, so that the handler's own guard has to answer.
class MenuCommandsTest : public PlayerFixture {
protected:
    void Choose(const char* items, int index) { p().menuCommands.Choose(QLatin1String(items), index); }
    bool Checked(const char* items, int index) {
        return p().window.Menu(QLatin1String(items), index).Checked;
    }
};

// The modes 1 to 3 are the items 7 to 9 of mOMenu and 4 to 6 of mIOptions, so the mode is the
// index less 6 or less 3. Item 8 gives 8 - 6 = 2, and the tray's item 6 gives 6 - 3 = 3. Mode 0
// has no item of its own: it is reached by choosing the marked item again and leaves both groups
// without a mark.
TEST_F(MenuCommandsTest, ChoosingTheCheckedEndSongModeAgainSwitchesItOff) {
    Settings& st = p().settings;
    // The start value matters: were the mode already 2, the first choice of item 8 would switch it
    // off instead of setting it.
    ASSERT_EQ(st.EndSongMode, 1);
    Choose("mOMenu", 8);
    EXPECT_EQ(st.EndSongMode, 2);
    EXPECT_FALSE(Checked("mOMenu", 7));
    EXPECT_TRUE(Checked("mOMenu", 8));
    EXPECT_TRUE(Checked("mIOptions", 5));
    Choose("mOMenu", 8);
    EXPECT_EQ(st.EndSongMode, 0);
    for (int i : {7, 8, 9})
        EXPECT_FALSE(Checked("mOMenu", i));
    for (int i : {4, 5, 6})
        EXPECT_FALSE(Checked("mIOptions", i));
    // The tray options reach the same handler.
    Choose("mIOptions", 6);
    EXPECT_EQ(st.EndSongMode, 3);
    EXPECT_TRUE(Checked("mOMenu", 9));
}

// The volume runs from 0 to 255. Items 0 and 1 of mCVolume add or take 10 and stop at the ends, so
// 250 gives 255 and 5 gives 0. From item 3 on the index less 3 counts tenths of 255, and mIVolume
// counts them from its item 0.
TEST_F(MenuCommandsTest, VolumeItems) {
    struct Case {
        const char* items;
        int index, before, after;
    };
    // Halves go to the even neighbour: one tenth is 25.5 and gives 26, three tenths are 76.5 and
    // give 76, five are 127.5 and give 128, seven are 178.5 and give 178. Plain rounding up would
    // break the rows with 76 and 178.
    const Case cases[] = {
        {"mCVolume", 1, 5, 0},   {"mCVolume", 0, 250, 255}, {"mCVolume", 0, 100, 110},
        {"mCVolume", 3, 200, 0}, {"mCVolume", 4, 0, 26},    {"mCVolume", 6, 0, 76},
        {"mCVolume", 8, 0, 128}, {"mCVolume", 10, 0, 178},  {"mCVolume", 13, 0, 255},
        {"mIVolume", 0, 90, 0},  {"mIVolume", 3, 0, 76},    {"mIVolume", 10, 0, 255},
    };
    for (const Case& c : cases) {
        p().volume.SetVolume(c.before, true);
        // Zeroed after SetVolume, so that the 5 ticks expected below must come from the chosen
        // item.
        p().volume.VolumeBarTicks = 0;
        Choose(c.items, c.index);
        EXPECT_EQ(p().settings.Volume, c.after) << c.items << "(" << c.index << ")";
        EXPECT_EQ(p().volume.VolumeBarTicks, 5) << c.items << "(" << c.index << ")";
    }
    // The tray's volume does not show the bar of a window in the tray; busy drops the item.
    p().startup.InTray = true;
    // The last table row left 5 ticks and volume 255, so both checks below can tell a choice that
    // showed no bar from one that did nothing.
    p().volume.VolumeBarTicks = 0;
    Choose("mIVolume", 5);
    EXPECT_EQ(p().settings.Volume, 128);
    EXPECT_EQ(p().volume.VolumeBarTicks, 0);
    p().guards.Busy = true;
    // Called directly so that the handler's busy check is what holds the volume at 128; without it
    // item 13 would set 255.
    p().menuCommands.mCVolume_Click(13);
    EXPECT_EQ(p().settings.Volume, 128);
}

// Each option stands in two menus, here as the pairs 6 and 3, 5 and 2, 0 and 0 of mOMenu and
// mIOptions. A choice in either one flips the setting and must leave both marks equal to it.
TEST_F(MenuCommandsTest, TogglesMarkTheirTrayTwins) {
    Settings& st = p().settings;
    Choose("mOMenu", 6);
    EXPECT_TRUE(st.RemovePlayedSongs);
    EXPECT_TRUE(Checked("mOMenu", 6));
    EXPECT_TRUE(Checked("mIOptions", 3));
    Choose("mIOptions", 2);
    EXPECT_FALSE(st.RemoveMissingSongs);
    EXPECT_FALSE(Checked("mOMenu", 5));
    EXPECT_FALSE(Checked("mIOptions", 2));
    Choose("mIOptions", 0);
    EXPECT_FALSE(st.Fading);
    EXPECT_FALSE(Checked("mOMenu", 0));
    // While busy or working the Options items do nothing.
    p().guards.Working = true;
    // RemovePlayedSongs was switched on above, so a toggle that got past the guard would show as
    // false.
    p().menuCommands.mOMenu_Click(6);
    EXPECT_TRUE(st.RemovePlayedSongs);
}

TEST_F(MenuCommandsTest, FileInfosSetThePanelHeightAndSpectrumStartsAndStops) {
    view.Shown = WindowShow::Normal;
    Choose("mOMenu", 2);
    EXPECT_FALSE(p().settings.GetFileInfos);
    EXPECT_EQ(p().window.PanelHeight, 54);
    // With the low panel of 54 the list gets 394 - 54 - 40 = 300, which shows that the toggle lays
    // the window out again and does not just store a new height.
    EXPECT_EQ(p().window.Get(Control::lPlayList).Place.height(), 394 - 54 - 40);
    Choose("mOMenu", 2);
    EXPECT_EQ(p().window.PanelHeight, 92);

    // The setting is written past the menu, so the next choice is sure to be the one that switches
    // on. After it the setting, the running flag, the clock's timer and the picture must agree,
    // and the second choice must undo them together.
    p().settings.ShowSpectrum = false;
    Choose("mOMenu", 1);
    EXPECT_TRUE(p().settings.ShowSpectrum);
    EXPECT_TRUE(p().spectrum.Running);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_TRUE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
    Choose("mOMenu", 1);
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_FALSE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
    EXPECT_FALSE(Checked("mOMenu", 1));
}

// The mode is the index less 7 in mCMenu, less 11 in mIMenu, and the index itself in mMRepeat: 9 -
// 7 = 2, 11 - 11 = 0 and 1.
TEST_F(MenuCommandsTest, RepeatItemsSetTheMode) {
    Choose("mCMenu", 9);
    EXPECT_EQ(p().settings.RepeatMode, 2);
    Choose("mIMenu", 11);
    EXPECT_EQ(p().settings.RepeatMode, 0);
    Choose("mMRepeat", 1);
    EXPECT_EQ(p().settings.RepeatMode, 1);
}

// Each parameter is an items array with an index, so the three quit items go through the same
// body.
class QuitItem : public MenuCommandsTest,
                 public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(QuitItem, EndsThePlayerUnlessNoQuit) {
    const auto [items, index] = GetParam();
    // The switch is written into the field without a Start, so this is about the check made when
    // the item is chosen. The mini menu depends on that check, since SwitchMenuTest expects its
    // item 11 to stay visible under the switch.
    p().switches.CommandLine = QStringLiteral("/noquit");
    Choose(items, index);
    EXPECT_FALSE(p().switches.AppEnding);
    p().switches.CommandLine.clear();
    Choose(items, index);
    EXPECT_TRUE(p().switches.AppEnding);
    EXPECT_TRUE(view.Ended);
}

INSTANTIATE_TEST_SUITE_P(FileTrayAndMiniMenus, QuitItem,
                         ::testing::Values(std::pair{"mFMenu", 15}, std::pair{"mIMenu", 27},
                                           std::pair{"mMMenu", 11}));

// Two versions are reported to the same player in turn, so a text kept from the first opening
// would fail in the second round.
TEST_F(MenuCommandsTest, AboutShowsTheVersionTheEngineReportsNow) {
    for (float version : {3.61f, 3.7f}) {
        sound.Version = version;
        view.SplashStatus = {Text(107)}; // the start-up's last progress text
        Choose("mHm", 2);
        EXPECT_TRUE(view.InfoOpen);
        EXPECT_FALSE(view.InfoPromo);
        EXPECT_EQ(view.SplashStatus.last(), SoundSetup::VersionText(version));
    }
}

TEST_F(MenuCommandsTest, OtherItems) {
    Choose("mHm", 0);
    EXPECT_EQ(view.HelpOpened, 1);
    Choose("mOMenu", 15);
    EXPECT_EQ(view.SetupPage, 0);
    // Emptied first, so that the FSOUND_Close found below belongs to this choice and not to
    // earlier work.
    sound.Clear();
    Choose("mIMenu", 25); // the tray's "Reset sound system" restarts the sound system
    EXPECT_THAT(sound.Calls, testing::Contains("FSOUND_Close()"));
    Choose("mCMenu", 16);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, HistoryList).Visible);
}

TEST_F(MenuCommandsTest, ItemsThatCannotBeReachedDoNothing) {
    AddEntry(HeaderEntry, QStringLiteral("/m"), QStringLiteral("» /m"));
    AddEntry(StreamSong, QStringLiteral("/m/a.mp3"), QStringLiteral("    a.mp3"));
    AddEntry(StreamSong, QStringLiteral("/m/b.mp3"), QStringLiteral("    b.mp3"));
    // Entry 0 is the folder header, so 1 selects a.mp3. Without a selected song the removing items
    // would have nothing to remove and the counts below would prove nothing.
    p().playlist.SelectEntry(1, false);
    p().window.HideMenuBySwitch(QStringLiteral("mPMenu"), 11);
    Choose("mPMenu", 11); // hidden "Remove song(s)"
    EXPECT_EQ(p().playlist.EntryCount(), 3);
    // The menu is named mP here, with WholeMenu for the index, while its items go by mPMenu. Item
    // 12 is not hidden itself; it goes out of reach with its menu.
    p().window.HideMenuBySwitch(QStringLiteral("mP"), WholeMenu);
    Choose("mPMenu", 12); // in a hidden menu
    EXPECT_EQ(p().playlist.EntryCount(), 3);
    // A submenu is out of reach when the item that opens it is hidden.
    EXPECT_TRUE(p().menus.Reachable(QStringLiteral("mUMenu"), 0));
    // Item 15 of mCMenu opens mUMenu. The submenu's own item 0 is left as it was, so the answer
    // can change only through the parent.
    p().window.SetMenuVisible(QStringLiteral("mCMenu"), 15, false);
    EXPECT_FALSE(p().menus.Reachable(QStringLiteral("mUMenu"), 0));
}
