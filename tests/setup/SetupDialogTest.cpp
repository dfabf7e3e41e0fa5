// The settings dialog's behaviour on a whole player on fakes: what each control shows when the
// dialog opens, what each change does to its setting and beyond, the sound lists with their
// restart, and the desktop files behind the three integration boxes (in temporary XDG folders).
#include "settings/SetupDialog.h"

#include "base/AtomicFile.h"
#include "base/TextTable.h"
#include "settings/SettingsTable.h"
#include "support/FakeServices.h"
#include "support/PlayerFixture.h"

#include <QSignalSpy>

namespace {

class SetupDialogTest : public PlayerFixture {
protected:
    SetupDialogTest()
        : dialog(p(), ShellIntegration({xdg.filePath("data"), xdg.filePath("config"), {}}, exe)) {}

    const SetupControls& c() const { return dialog.Controls(); }
    // The sound engine was restarted since the last Clear().
    bool Restarted() const { return !sound.CallsStartingWith("FSOUND_Close").empty(); }

    QTemporaryDir xdg;
    const QString exe = QStringLiteral("/opt/velloria/velloria");
    SetupDialog dialog;
};

TEST_F(SetupDialogTest, OpeningShowsEverySettingInItsControl) {
    Settings& s = p().settings;
    s.AutoPlay = false;
    s.DeleteFiles = true;
    s.CheckAccurateStreams = false;
    s.ShowTrayIcon = false;
    s.MinimizeToTray = false;
    s.PlaylistDoubleClick = 2;
    s.TrayLeftClick = 6;
    s.OutputMode = 3;
    s.DisabledFiles = QStringLiteral("1010011");
    s.SkipLimits = {0, 15, -5, 0};
    sound.DriverNames = {"Speakers", "Headphones"};
    s.SoundCard = 1;
    dialog.Load();

    EXPECT_FALSE(c().ticked[1]);
    EXPECT_TRUE(c().ticked[10]);
    EXPECT_FALSE(c().ticked[22]);
    EXPECT_TRUE(c().ticked[23]); // GetMP3Format's default
    EXPECT_EQ(c().listIndex[0], 3);
    EXPECT_EQ(c().listItems[0],
              QStringList({"Autodetect", "Null output", "ALSA", "PulseAudio", "WAV file writer"}));
    EXPECT_EQ(c().listItems[1], QStringList({"Speakers", "Headphones"}));
    EXPECT_EQ(c().listIndex[1], 1);
    EXPECT_EQ(c().listIndex[2], 2);
    EXPECT_EQ(c().listIndex[3], 6);
    // The tray-click lists need a tray icon.
    EXPECT_FALSE(c().listEnabled[3]);
    EXPECT_FALSE(c().listEnabled[4]);
    const bool types[] = {true, false, true, false, false, true, true};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(c().ticked[11 + k], types[k]) << k;
    EXPECT_EQ(c().text, (std::array<QString, 3>{"1.5", "0.5", "0"}));
    EXPECT_TRUE(c().ticked[19] && c().textEnabled[0]);
    EXPECT_FALSE(c().ticked[20] || c().textEnabled[1]);
    EXPECT_FALSE(c().ticked[21] || c().textEnabled[2]);
    // Nothing registered yet: the default-program box waits for "Register playlists".
    EXPECT_FALSE(c().ticked[0] || c().ticked[2] || c().ticked[3]);
    EXPECT_FALSE(c().optionEnabled[3]);
    EXPECT_EQ(c().page, 0);
    EXPECT_FALSE(c().soundChoicesMarked);
}

TEST_F(SetupDialogTest, EachCheckBoxSetsItsSetting) {
    const struct {
        int option;
        bool Settings::*setting;
    } boxes[] = {
        {1, &Settings::AutoPlay},           {6, &Settings::MouseGestures},
        {7, &Settings::GlobalPlayKeys},     {8, &Settings::ShowTrayIcon},
        {9, &Settings::MinimizeToTray},     {10, &Settings::DeleteFiles},
        {18, &Settings::IgnoreUnderscored}, {22, &Settings::CheckAccurateStreams},
        {23, &Settings::GetMP3Format},      {26, &Settings::ShowElapsedTime},
        {27, &Settings::AlwaysShowTitle},
    };
    dialog.Load();
    for (const auto& box : boxes) {
        for (const bool ticked : {true, false, true}) {
            dialog.OptionClick(box.option, ticked);
            EXPECT_EQ(p().settings.*box.setting, ticked) << "eOptions(" << box.option << ")";
            EXPECT_EQ(c().ticked[box.option], ticked);
        }
    }
}

// Where the desktop gives no program its keys (Wayland), the Ctrl+Alt box offers nothing that
// would do nothing: it is disabled and says why; where the keys work it is there as ever.
TEST_F(SetupDialogTest, TheGlobalKeysBoxSaysWhenTheDesktopHasNoGlobalKeys) {
    dialog.Load(); // the player's services without a key grabber, as on Wayland
    EXPECT_FALSE(c().optionEnabled[SetupControls::GlobalKeysBox]);
    EXPECT_EQ(c().globalKeysNote.toStdString(), Text(700).toStdString());
    ServiceLog log;
    FakeGlobalKeys keys(log);
    p().system.keys = &keys;
    dialog.Load();
    EXPECT_TRUE(c().optionEnabled[SetupControls::GlobalKeysBox]);
    EXPECT_TRUE(c().globalKeysNote.isEmpty());
}

TEST_F(SetupDialogTest, CheckBoxesCarryTheirEffectsBeyondTheSetting) {
    ServiceLog log;
    FakeGlobalKeys keys(log);
    p().system.keys = &keys;
    dialog.Load();

    dialog.OptionClick(10, true);
    EXPECT_TRUE(p().window.Menu("mPMenu", 18).Visible);
    dialog.OptionClick(10, false);
    EXPECT_FALSE(p().window.Menu("mPMenu", 18).Visible);

    dialog.OptionClick(23, false);
    EXPECT_FALSE(p().window.Get(Control::eImage, FormatImage).Visible);
    dialog.OptionClick(23, true);
    EXPECT_TRUE(p().window.Get(Control::eImage, FormatImage).Visible);
    EXPECT_EQ(p().window.Get(Control::eImage, FormatImage).ToolTip, Text(92));

    // The global keys are grabbed and let go only when the setting really changes.
    dialog.OptionClick(7, true);
    EXPECT_EQ(keys.calls.size(), 11u);
    dialog.OptionClick(7, true);
    EXPECT_EQ(keys.calls.size(), 11u);
    dialog.OptionClick(7, false);
    EXPECT_EQ(keys.calls.size(), 22u);

    // Either tray option enables the tray-click lists.
    dialog.OptionClick(8, false);
    EXPECT_FALSE(c().listEnabled[3] || c().listEnabled[4]);
    dialog.OptionClick(9, true);
    EXPECT_TRUE(c().listEnabled[3] && c().listEnabled[4]);
}

TEST_F(SetupDialogTest, TheListsOfThePlaylistAndTraySetTheirIndex) {
    dialog.Load();
    dialog.ListClick(2, 0);
    dialog.ListClick(3, 5);
    dialog.ListClick(4, 2);
    EXPECT_EQ(p().settings.PlaylistDoubleClick, 0);
    EXPECT_EQ(p().settings.TrayLeftClick, 5);
    EXPECT_EQ(p().settings.TrayRightClick, 2);
    EXPECT_FALSE(Restarted());
}

TEST_F(SetupDialogTest, AtLeastTheLastClickedFileTypeStaysAdmitted) {
    const struct {
        const char* before;
        std::vector<int> clicks; // types 0..7 ticked in this order
        const char* after;
        int unticked; // the box cleared again
    } cases[] = {
        {"00000110", {0, 1, 2, 3, 4}, "11111110", -1},
        {"00000110", {0, 1, 2, 3, 4, 7}, "11111110", 7},
        {"00000000", {7, 6, 5, 4, 3, 2, 1, 0}, "01111111", 0},
        {"0000011", {7}, "00000111", -1}, // a value of seven positions gains the eighth
        {"11111101", {6}, "11111101", 6},
    };
    for (const auto& t : cases) {
        p().settings.DisabledFiles = QString::fromLatin1(t.before);
        dialog.Load();
        for (const int type : t.clicks)
            dialog.OptionClick(SetupControls::FileTypeBox(type), true);
        EXPECT_EQ(p().settings.DisabledFiles, QString::fromLatin1(t.after)) << t.before;
        if (t.unticked >= 0) EXPECT_FALSE(c().ticked[SetupControls::FileTypeBox(t.unticked)]) << t.before;
    }
    // Clearing a box admits its type again.
    dialog.OptionClick(11, false);
    EXPECT_EQ(p().settings.DisabledFiles, "01111101");
}

// Every box and list of the dialog stands for a setting of the settings table, of its kind.
TEST(SetupDialogRows, EveryKeyNamesASettingOfItsKind) {
    const Settings defaults;
    auto kindOf = [&](const QString& key) -> int {
        const SettingRow* row = FindSetting(key);
        return row ? static_cast<int>(CurrentSettingValue(*row, defaults).index()) : -1;
    };
    const int onOff = static_cast<int>(SettingValue(false).index()),
              number = static_cast<int>(SettingValue(0).index());
    for (const QString& key : SetupDialog::OptionKeys())
        EXPECT_EQ(kindOf(key), onOff) << key.toStdString();
    for (const QString& key : SetupDialog::ListKeys() + SetupDialog::SkipKeys())
        EXPECT_EQ(kindOf(key), number) << key.toStdString();
}

TEST(SkipTexts, ShownAsMinutesAndReadAsTenths) {
    const struct {
        int limit;
        const char* shown;
    } shown[] = {{70, "7"},     {15, "1.5"}, {5, "0.5"}, {-70, "7"},
                 {999, "99.9"}, {0, "0"},    {1, "0.1"}, {100, "10"}};
    for (const auto& t : shown)
        EXPECT_EQ(SetupDialog::SkipText(t.limit), t.shown) << t.limit;
    const struct {
        const char* text;
        int limit;
    } read[] = {
        {"0.1", 1}, {"99.9", 999}, {"123", 999},         {"", 0},       {"abc", 0},
        {"-5", 0},  {"1.55", 15},  {" 7", 70},           {"7 min", 70}, {"2,5", 20},
        {".5", 5},  {"0.05", 0},   {"99999999999", 999},
    };
    for (const auto& t : read)
        EXPECT_EQ(SetupDialog::SkipLimit(t.text), t.limit) << t.text;
}

TEST_F(SetupDialogTest, SkipBoxesKeepTheirMinutesAndTextsSetTheLimit) {
    p().settings.SkipLimits = {0, -70, 50, 50};
    dialog.Load();
    dialog.OptionClick(19, true);
    EXPECT_EQ(p().settings.SkipStreams(), 70);
    EXPECT_TRUE(c().textEnabled[0]);
    dialog.OptionClick(20, false);
    EXPECT_EQ(p().settings.SkipTrackers(), -50);
    EXPECT_FALSE(c().textEnabled[1]);
    dialog.OptionClick(20, true);
    EXPECT_EQ(p().settings.SkipTrackers(), 50);

    dialog.TextChange(2, "123");
    EXPECT_EQ(p().settings.SkipCDAudio(), 999);
    EXPECT_EQ(c().text[2], "123"); // the box keeps what was typed
    dialog.TextChange(2, "not a number");
    EXPECT_EQ(p().settings.SkipCDAudio(), 0);
    EXPECT_TRUE(c().ticked[21]);
}

TEST_F(SetupDialogTest, ChoosingAnOutputRestartsTheSoundAndRefillsTheDrivers) {
    sound.DriverNames = {"Speakers", "Headphones"};
    p().settings.SoundCard = 1;
    dialog.Load();
    sound.Clear();
    // The entry already shown: nothing happens.
    dialog.ListClick(0, 0);
    EXPECT_FALSE(Restarted());

    sound.DriverNames = {"Null output"};
    QSignalSpy changes(&dialog, &SetupDialog::controlsChanged);
    dialog.ListClick(0, 1);
    EXPECT_EQ(p().settings.OutputMode, 1);
    EXPECT_EQ(p().settings.SoundCard, 0);
    EXPECT_TRUE(Restarted());
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_SetOutput").back(), "FSOUND_SetOutput(0)");
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_SetDriver").back(), "FSOUND_SetDriver(0)");
    EXPECT_EQ(c().listItems[1], QStringList{"Null output"});
    EXPECT_EQ(c().listIndex[1], 0);
    // While the engine restarted the lists and the close button were greyed; now they are back.
    EXPECT_GE(changes.count(), 2);
    EXPECT_TRUE(c().listEnabled[0] && c().listEnabled[1] && c().closeEnabled && c().closeIsDefault);

    sound.DriverNames = {"Speakers", "Headphones"};
    dialog.ListClick(0, 3);
    sound.Clear();
    dialog.ListClick(1, 1);
    EXPECT_EQ(p().settings.SoundCard, 1);
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_SetDriver").back(), "FSOUND_SetDriver(1)");
}

TEST_F(SetupDialogTest, DriverNamesFallBackToNumberedDevicesAndNoneDisablesTheList) {
    sound.DriverNames = {"", "", "Line out"};
    dialog.Load();
    EXPECT_EQ(c().listItems[1], QStringList({"Default sound device", "Sound device 2", "Line out"}));
    EXPECT_TRUE(c().listEnabled[1]);
    sound.DriverNames = {};
    dialog.Load();
    EXPECT_EQ(c().listItems[1], QStringList{"<None>"});
    EXPECT_FALSE(c().listEnabled[1]);
    dialog.ListClick(0, 2);
    EXPECT_FALSE(c().listEnabled[1]) << "a restart offers \"<None>\" as a choice";
}

TEST_F(SetupDialogTest, ADisabledDialogPutsBackTheSoundChoiceAndCannotClose) {
    dialog.Load();
    EXPECT_TRUE(dialog.CanClose());
    dialog.SetEnabled(false);
    sound.Clear();
    dialog.ListClick(0, 1);
    EXPECT_EQ(c().listIndex[0], 0);
    EXPECT_EQ(p().settings.OutputMode, 0);
    EXPECT_FALSE(Restarted());
    EXPECT_FALSE(dialog.CanClose());
    dialog.SetEnabled(true);
    EXPECT_TRUE(dialog.CanClose());
}

TEST_F(SetupDialogTest, TheOptionsMenuSoundResetGreysTheDialogWhileTheEngineRestarts) {
    bool greyedAtRestart = false;
    sound.Now = [&] {
        greyedAtRestart = greyedAtRestart || !view.SetupWindowsEnabled;
        return clock.Hundredths();
    };
    sound.Clear();
    p().menuCommands.mOMenu_Click(14);
    EXPECT_TRUE(Restarted());
    EXPECT_TRUE(greyedAtRestart);
    EXPECT_TRUE(view.SetupWindowsEnabled);
    sound.Now = nullptr; // the player's end still reaches the engine after this body's flag is gone
}

TEST_F(SetupDialogTest, IntegrationBoxesWriteTheDesktopFilesAndReadThemBack) {
    dialog.Load();
    dialog.OptionClick(0, true);
    dialog.OptionClick(2, true);
    EXPECT_TRUE(c().optionEnabled[3]);
    EXPECT_FALSE(c().ticked[3]);

    SetupDialog reopened(p(), ShellIntegration({xdg.filePath("data"), xdg.filePath("config"), {}}, exe));
    reopened.Load();
    EXPECT_TRUE(reopened.Controls().ticked[0]);
    EXPECT_TRUE(reopened.Controls().ticked[2]);
    EXPECT_TRUE(reopened.Controls().optionEnabled[3]);

    dialog.OptionClick(3, true);
    EXPECT_FALSE(c().optionEnabled[3]);
    reopened.Load();
    EXPECT_TRUE(reopened.Controls().ticked[3]);
    EXPECT_FALSE(reopened.Controls().optionEnabled[3]);

    // Clearing "Register playlists" takes the default along; the autostart entry goes on its own.
    dialog.OptionClick(2, false);
    dialog.OptionClick(0, false);
    EXPECT_FALSE(c().ticked[3] || c().optionEnabled[3]);
    reopened.Load();
    EXPECT_FALSE(reopened.Controls().ticked[0] || reopened.Controls().ticked[2] ||
                 reopened.Controls().ticked[3]);
    EXPECT_FALSE(reopened.Controls().optionEnabled[3]);
}

// A desktop file that cannot be written (a read-only mimeapps.list, a full disk) is told, and the
// box shows what the files say: not ticked.
TEST_F(SetupDialogTest, AWriteThatFailsIsToldAndTheBoxShowsTheFiles) {
    dialog.Load();
    dialog.OptionClick(2, true);
    ASSERT_TRUE(c().ticked[2]);
    AtomicFile::FailWritesAfterForTests(0);
    dialog.OptionClick(3, true);
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_FALSE(c().ticked[3]);
    EXPECT_TRUE(c().optionEnabled[3]);
    ASSERT_EQ(view.Messages.size(), 1u);
    EXPECT_TRUE(view.Messages.front().contains(QStringLiteral("mimeapps.list")))
        << view.Messages.front().toStdString();
    AtomicFile::FailWritesAfterForTests(0);
    dialog.OptionClick(0, true);
    AtomicFile::FailWritesAfterForTests(-1);
    EXPECT_FALSE(c().ticked[0]);
    EXPECT_EQ(view.Messages.size(), 2u);
}

TEST_F(SetupDialogTest, PagesFollowTheSelectorAndAFailedStartMarksTheSoundChoices) {
    dialog.Load();
    dialog.ItemClick(1);
    EXPECT_EQ(c().page, 1);
    dialog.MarkSoundChoices();
    EXPECT_EQ(c().page, 2);
    EXPECT_TRUE(c().soundChoicesMarked);
}

} // namespace
