// The key tables of the main window and the playlist in normal and kiosk mode, the swallowed keys,
// and the global keys' commands.
#include "core/KeyMap.h"

#include "base/TextTable.h"
#include "base/VirtualKeys.h"
#include "core/HotKeys.h"
#include "support/FakeServices.h"
#include "support/PlayerFixture.h"

namespace {

using VirtualKey::Letter;

// One key looked up in one table under given kiosk settings. The table is held as a function and
// called when the test runs. allowVolume stands for the "/VOLUME" switch and doubleClick for the
// PlaylistDoubleClick setting, the two values that decide what a locked player still allows.
struct KioskKey {
    const char* what;
    std::span<const KeyBinding> (*table)();
    int key;
    bool allowVolume;
    int doubleClick;
    bool actsInKiosk;
};

// PlayerFixture is already a test class, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class KeysInKioskMode : public PlayerFixture, public ::testing::WithParamInterface<KioskKey> {};

// Each row is checked twice with the same settings: before locking the key must be allowed,
// whatever the row says, and only after locking does actsInKiosk count. A wrong result in the
// second check therefore comes from the kiosk rule and not from the key itself.
TEST_P(KeysInKioskMode, FollowTheKioskColumn) {
    const KioskKey& c = GetParam();
    const KeyBinding* b = FindKey(c.table(), c.key);
    ASSERT_NE(b, nullptr) << c.what;
    p().settings.PlaylistDoubleClick = c.doubleClick;
    p().switches.AllowVolume = c.allowVolume;
    EXPECT_TRUE(KioskAllows(b->kiosk, p().switches, p().settings)) << c.what << " outside kiosk mode";
    p().switches.Locked = true;
    EXPECT_EQ(KioskAllows(b->kiosk, p().switches, p().settings), c.actsInKiosk) << c.what;
}

const KioskKey KioskKeys[] = {
    {"Z previous", MainWindowKeys, Letter('Z'), true, 0, false},
    {"B next", MainWindowKeys, Letter('B'), true, 0, false},
    {"E end song, double click 1", MainWindowKeys, Letter('E'), false, 1, true},
    {"E end song, double click 2", MainWindowKeys, Letter('E'), false, 2, false},
    {"S repeat single", MainWindowKeys, Letter('S'), true, 0, false},
    {"M mute without /VOLUME", MainWindowKeys, Letter('M'), false, 1, false},
    {"M mute with /VOLUME", MainWindowKeys, Letter('M'), true, 1, true},
    {"5 half volume without /VOLUME", MainWindowKeys, VirtualKey::Digit0 + 5, false, 1, false},
    {"0 full volume with /VOLUME", MainWindowKeys, VirtualKey::Digit0, true, 1, true},
    {"G go to directory", MainWindowKeys, Letter('G'), false, 2, true},
    {"P previous songs", MainWindowKeys, Letter('P'), false, 2, true},
    {"Del remove songs", PlaylistKeys, VirtualKey::Delete, true, 0, false},
    {"F fading", PlaylistKeys, Letter('F'), true, 0, false},
    {"I play item, double click 0", PlaylistKeys, Letter('I'), false, 0, true},
    {"I play item, double click 1", PlaylistKeys, Letter('I'), false, 1, false},
    {"L play item end song, double click 1", PlaylistKeys, Letter('L'), false, 1, true},
    {"L play item end song, double click 2", PlaylistKeys, Letter('L'), false, 2, false},
    {"N play next, double click 2", PlaylistKeys, Letter('N'), false, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Table, KeysInKioskMode, ::testing::ValuesIn(KioskKeys));

// The digit row and the number pad have different key codes, and only the digit row is listed. The
// digits share one action and pass their value as its argument, so 9 gives VolumeTenths with 9.
TEST(KeyMap, NumberPadDigitsAndUnlistedKeysDoNothing) {
    EXPECT_EQ(FindKey(MainWindowKeys(), VirtualKey::Numpad0 + 5), nullptr);
    EXPECT_EQ(FindKey(MainWindowKeys(), Letter('Q')), nullptr);
    EXPECT_EQ(FindKey(PlaylistKeys(), Letter('Z')), nullptr);
    const KeyBinding* nine = FindKey(MainWindowKeys(), VirtualKey::Digit0 + 9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->action, KeyAction::VolumeTenths);
    EXPECT_EQ(nine->argument, 9);
}

TEST_F(PlayerFixture, RepeatKeysSetTheModeOnlyWithoutModifiersAndNotWhileBusy) {
    KeyInput& keys = p().keys;
    // Starts at 1 because S sets 0 and D sets 2, so either key acting would show.
    p().settings.RepeatMode = 1;
    keys.Form_KeyUp(Letter('S'), KeyShift::Shift);
    EXPECT_EQ(p().settings.RepeatMode, 1);
    p().guards.Working = true;
    keys.Form_KeyUp(Letter('D'), 0);
    EXPECT_EQ(p().settings.RepeatMode, 1);
    p().guards.Working = false;
    keys.Form_KeyUp(Letter('D'), 0);
    EXPECT_EQ(p().settings.RepeatMode, 2);
    p().switches.Locked = true;
    keys.Form_KeyUp(Letter('S'), 0);
    EXPECT_EQ(p().settings.RepeatMode, 2);
}

// A true result means the key is swallowed. Neither Shift nor a busy player changes that for the
// arrows, while B passes even when busy.
TEST_F(PlayerFixture, LeftAndRightAreAlwaysSwallowed) {
    KeyInput& keys = p().keys;
    EXPECT_TRUE(keys.Form_KeyDown(VirtualKey::Left, KeyShift::Shift));
    p().guards.Busy = true;
    EXPECT_TRUE(keys.Form_KeyDown(VirtualKey::Right, 0));
    EXPECT_FALSE(keys.Form_KeyDown(Letter('B'), 0));
}

// Enter alone is swallowed. With Shift it passes, unless the player is locked or busy. The last
// check is made while still busy and shows that being busy does not swallow other keys.
TEST_F(PlayerFixture, EnterInThePlaylistIsSwallowedByTheRules) {
    KeyInput& keys = p().keys;
    EXPECT_TRUE(keys.lPlayList_KeyDown(VirtualKey::Return, 0));
    EXPECT_FALSE(keys.lPlayList_KeyDown(VirtualKey::Return, KeyShift::Shift)); // passes through
    p().switches.Locked = true;
    EXPECT_TRUE(keys.lPlayList_KeyDown(VirtualKey::Return, KeyShift::Shift));
    p().switches.Locked = false;
    p().guards.Busy = true;
    EXPECT_TRUE(keys.lPlayList_KeyDown(VirtualKey::Return, KeyShift::Shift));
    EXPECT_FALSE(keys.lPlayList_KeyDown(Letter('N'), 0));
}

TEST_F(PlayerFixture, PlusAndMinusShowOrHideTheVolumeBarByKioskMode) {
    KeyInput& keys = p().keys;
    // Hidden first, so that the plus key has something to change.
    p().window.SetVisible(Control::ePic, VolumeBar, false);
    keys.Form_KeyPress(u'+');
    EXPECT_TRUE(p().window.Get(Control::ePic, VolumeBar).Visible);
    p().switches.Locked = true;
    keys.Form_KeyPress(u'-'); // no "/VOLUME": nothing
    EXPECT_TRUE(p().window.Get(Control::ePic, VolumeBar).Visible);
    p().switches.AllowVolume = true;
    keys.Form_KeyPress(u'-');
    EXPECT_FALSE(p().window.Get(Control::ePic, VolumeBar).Visible);
    // Mute acts although the player is still locked, because "/VOLUME" was allowed above.
    keys.Form_KeyUp(Letter('M'), 0); // mute shows it again
    EXPECT_TRUE(p().window.Get(Control::ePic, VolumeBar).Visible);
}

TEST_F(PlayerFixture, FadingKeyTogglesFadingWithItsCheckMarks) {
    p().settings.Fading = true;
    p().keys.lPlayList_KeyUp(Letter('F'), 0);
    EXPECT_FALSE(p().settings.Fading);
    EXPECT_FALSE(p().window.Menu(QStringLiteral("mOMenu"), 0).Checked);
    // Fading is off by now, so a main window F key that toggled it would turn it on again.
    p().keys.Form_KeyUp(Letter('F'), 0); // the main window has no F key
    EXPECT_FALSE(p().settings.Fading);
}

// Button 0 belongs to the directories list and button 1 to the history list, which the P key opens
// as well. Opening a list also gives it the focus.
TEST_F(PlayerFixture, DropDownButtonsToggleTheirListsAndFocusLossClosesBoth) {
    p().window.SetVisible(Control::eDropDown, DirectoriesList, false);
    p().window.SetVisible(Control::eDropDown, HistoryList, false);
    p().controlStrip.ButtonMouseDown(1);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, HistoryList).Visible);
    ASSERT_EQ(view.Focused.size(), 1u);
    EXPECT_EQ(view.Focused[0], (std::pair<Control, int>(Control::eDropDown, HistoryList)));
    p().guards.Busy = true; // the buttons act even then
    p().controlStrip.ButtonMouseDown(1);
    EXPECT_FALSE(p().window.Get(Control::eDropDown, HistoryList).Visible);
    // Opens the directories list while busy; it stays open, so that both lists are showing when
    // the focus is lost.
    p().controlStrip.ButtonMouseDown(0);
    p().keys.Form_KeyUp(Letter('P'), 0); // busy: the P key does not act
    EXPECT_FALSE(p().window.Get(Control::eDropDown, HistoryList).Visible);
    p().guards.Busy = false;
    p().keys.Form_KeyUp(Letter('P'), 0);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, DirectoriesList).Visible);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, HistoryList).Visible);
    p().keys.Form_LostFocus();
    EXPECT_FALSE(p().window.Get(Control::eDropDown, DirectoriesList).Visible);
    EXPECT_FALSE(p().window.Get(Control::eDropDown, HistoryList).Visible);
}

TEST_F(PlayerFixture, GlobalKeysMapToCommandsByTheKioskColumn) {
    const HotKeys& hot = p().hotKeys;
    // Finds a key by its name and asks for its command. An unlisted name gives -1, which cannot be
    // mistaken for 0, the answer for a key that has no command at the moment.
    auto command = [&](char key) {
        for (const HotKeys::Key& k : HotKeys::Keys)
            if (k.name == key) return hot.CommandForKey(k.Id());
        return -1;
    };
    // An id is 48896 plus the virtual key code: B is 66, which gives 48962, and number-pad + is
    // 107, which gives 49003.
    EXPECT_EQ(HotKeys::Keys[4].Id(), 48962); // B
    EXPECT_EQ(HotKeys::Keys[9].Id(), 49003); // number-pad +
    EXPECT_EQ(command('B'), 204);
    EXPECT_EQ(command('S'), 401);
    EXPECT_EQ(command('A'), 402);
    EXPECT_EQ(command('-'), 223);
    EXPECT_EQ(hot.CommandForKey(48896 + 81), 0); // Q: not a play key
    p().switches.Locked = true;
    // From here each setting opens its own keys: 1 leaves E but not B or C, "/VOLUME" adds the
    // volume keys, 0 brings back Z and X, and 2 takes E away.
    p().settings.PlaylistDoubleClick = 1;
    EXPECT_EQ(command('B'), 0);
    EXPECT_EQ(command('E'), 205);
    EXPECT_EQ(command('C'), 0);
    EXPECT_EQ(command('+'), 0);
    p().switches.AllowVolume = true;
    EXPECT_EQ(command('+'), 222);
    p().settings.PlaylistDoubleClick = 0;
    EXPECT_EQ(command('Z'), 200);
    EXPECT_EQ(command('X'), 201);
    p().settings.PlaylistDoubleClick = 2;
    EXPECT_EQ(command('E'), 0);
}

// SetGlobalKeys runs twice with the setting on, yet the message may appear only once.
TEST_F(PlayerFixture, WithoutGlobalKeysOnThisDisplayTheStatusLineSaysSoOnce) {
    p().settings.GlobalPlayKeys = true; // the default services have no global keys
    p().hotKeys.SetGlobalKeys();
    p().hotKeys.SetGlobalKeys();
    EXPECT_EQ(view.SplashStatus.count(Text(700)), 1);
}

// Each recorded call pairs a key's id with its virtual key code, and a code of 0 marks an
// unregistration. Z is 90, so its id is 48896 + 90 = 48986.
TEST_F(PlayerFixture, SetGlobalKeysRegistersTheElevenKeysInOrderAndUnregistersThem) {
    ServiceLog log;
    FakeGlobalKeys keys(log);
    p().system.keys = &keys;
    p().settings.GlobalPlayKeys = true;
    p().hotKeys.SetGlobalKeys();
    ASSERT_EQ(keys.calls.size(), 11u);
    EXPECT_EQ(keys.calls.front(), std::make_pair(48986, 90)); // Z first
    EXPECT_EQ(keys.calls.back(), std::make_pair(49005, 109)); // number-pad - last
    // Emptied so that the second count of eleven covers the unregistrations alone.
    keys.calls.clear();
    p().settings.RepeatMode = 1;
    // Calls the handler that the player installed, as a real key press would: 83 is S, which turns
    // the repeat mode from 1 to 0.
    keys.handler(48896 + 83); // Ctrl+Alt+S arrives
    EXPECT_EQ(p().settings.RepeatMode, 0);
    p().settings.GlobalPlayKeys = false;
    // Switching the keys off must let pending events run exactly once.
    const int eventsBefore = clock.DoEventsCalls;
    p().hotKeys.SetGlobalKeys();
    EXPECT_EQ(clock.DoEventsCalls, eventsBefore + 1);
    ASSERT_EQ(keys.calls.size(), 11u);
    // Keys are released in the order they were registered, so index 4 is B here as it is in
    // HotKeys::Keys.
    EXPECT_EQ(keys.calls[4], std::make_pair(48962, 0)); // B unregistered
}

} // namespace
