/*
 * Checks how the text of the settings file becomes settings, menu ticks, visible controls and
 * start-up flags. Each test puts a velloria.ini in place and then either calls only the reader, to
 * see the values as parsed, or runs the whole start, which also fits the window to the screen,
 * obeys the command line switches and may write the file again. Tests with several cases take a
 * new player for each one, so no value carries over from the case before.
 */
#include "SettingsTestSupport.h"
#include "base/TextTable.h"

#include <functional>

namespace {

// One settings file and the check to run on the player that has read it. The text is a C string,
// so it cannot hold a NUL byte; the test for bad files uses byte arrays instead.
struct ReadCase {
    const char* file;
    std::function<void(const Player&)> check;
};

using SettingsReading = SettingsFixture;

} // namespace

TEST_F(SettingsReading, KeysRangesAndDefaults) {
    // The lambda of the last case captures this by reference, so it has to live until the loop
    // below is done.
    const Settings defaults;
    // A number outside its range is skipped and leaves the value that was there: 255 followed by
    // 256 stays 255, and a lone 256 leaves the default 200. On/off settings behave differently,
    // since a value other than 1 switches them off instead of being skipped:
    // CheckAccurateStreams=5 gives 0 although its default is 1.
    const ReadCase cases[] = {
        {"volume=7", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 7); }},
        {"VOLUME=255\r\nVolume=256", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 255); }},
        {"Volume=-1", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 200); }},
        {"Volume=2.5", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 2); }}, // halves to even
        {"Volume=3.5", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 4); }},
        {"Volume= 9x", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 9); }},
        {"Volume =9", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 200); }}, // key "VOLUME "
        {"Volume=99999999999999999999", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 200); }},
        {"Volume=7\nVolume=9", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 9); }}, // later wins
        {"Name=Volume=5", [](const Player& p) { EXPECT_EQ(p.settings.Volume, 200); }},
        {"DisabledFiles=1", [](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, "10000000"); }},
        {"DisabledFiles=1111111", [](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, "10111110"); }},
        {"DisabledFiles=0000011", [](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, "00000110"); }},
        {"DisabledFiles=11111110", [](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, "11111110"); }},
        {"DisabledFiles=111111111", [](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, "10111111"); }},
        {"DisabledFiles=", [](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, "00000000"); }},
        {"disabledfiles=x1 ", [](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, "x1 00000"); }},
        {"SkipTrackers=-50", [](const Player& p) { EXPECT_EQ(p.settings.SkipLimits[2], -50); }},
        {"SkipTrackers=999", [](const Player& p) { EXPECT_EQ(p.settings.SkipLimits[2], 50); }},
        {"SkipStreams=-999\r\nSkipCDAudio=998",
         [](const Player& p) {
             // Index 1 holds the limit for streams, 2 for trackers and 3 for CD audio. Both -999
             // and 998 are accepted, while 999 is refused in the tracker case above; the tracker
             // limit is not in this file and keeps its default of 50.
             EXPECT_EQ(p.settings.SkipLimits, (std::array<int, 4>{0, -999, 50, 998}));
         }},
        {"TrayLeftClick=6", [](const Player& p) { EXPECT_EQ(p.settings.TrayLeftClick, 6); }},
        {"TrayLeftClick=7", [](const Player& p) { EXPECT_EQ(p.settings.TrayLeftClick, 3); }},
        {"TrayRightClick=2", [](const Player& p) { EXPECT_EQ(p.settings.TrayRightClick, 2); }},
        {"TrayRightClick=3", [](const Player& p) { EXPECT_EQ(p.settings.TrayRightClick, 1); }},
        {"PlaylistDoubleClick=0", [](const Player& p) { EXPECT_EQ(p.settings.PlaylistDoubleClick, 0); }},
        {"PlaylistDoubleClick=3", [](const Player& p) { EXPECT_EQ(p.settings.PlaylistDoubleClick, 1); }},
        {"EndSongMode=3", [](const Player& p) { EXPECT_EQ(p.settings.EndSongMode, 3); }},
        {"EndSongMode=4", [](const Player& p) { EXPECT_EQ(p.settings.EndSongMode, 1); }},
        {"RepeatMode=2", [](const Player& p) { EXPECT_EQ(p.settings.RepeatMode, 2); }},
        {"RepeatMode=3", [](const Player& p) { EXPECT_EQ(p.settings.RepeatMode, 1); }},
        {"OutputMode=4\r\nSoundCard=12",
         [](const Player& p) {
             EXPECT_EQ(std::pair(p.settings.OutputMode, p.settings.SoundCard), std::pair(4, 12));
         }},
        {"OutputMode=5\r\nSoundCard=-1",
         [](const Player& p) {
             // Both values are just outside their ranges, so both settings stay at their default
             // of 0.
             EXPECT_EQ(std::pair(p.settings.OutputMode, p.settings.SoundCard), std::pair(0, 0));
         }},
        {"Fading=2", [](const Player& p) { EXPECT_FALSE(p.settings.Fading); }}, // only 1 is true
        {"GlobalPlayKeys=1\r\nMouseGestures=1\r\nIgnoreUnderscored=1\r\nShowElapsedTime=1\r\nAlwaysShowTitle="
         "1",
         [](const Player& p) {
             // All of these are off by default, so each has to be switched on by its own line.
             EXPECT_TRUE(p.settings.GlobalPlayKeys && p.settings.MouseGestures &&
                         p.settings.IgnoreUnderscored && p.settings.ShowElapsedTime &&
                         p.settings.AlwaysShowTitle);
         }},
        {"ShowTrayIcon=0", [](const Player& p) { EXPECT_FALSE(p.settings.ShowTrayIcon); }},
        {"MinimizeToTray=2", [](const Player& p) { EXPECT_FALSE(p.settings.MinimizeToTray); }},
        {"MinimizeToTray=1", [](const Player& p) { EXPECT_TRUE(p.settings.MinimizeToTray); }},
        {"CheckAccurateStreams=5", [](const Player& p) { EXPECT_EQ(p.settings.CheckAccurateStreams, 0); }},
        {"AutoPlay=0", [](const Player& p) { EXPECT_FALSE(p.settings.AutoPlay || p.play.AutoPlayArmed); }},
        {"FailSave", [](const Player& p) { EXPECT_TRUE(p.startup.FailSaveSeen); }},
        {"failsave=0", [](const Player& p) { EXPECT_TRUE(p.startup.FailSaveSeen); }},
        {"ShowSpectrum=0",
         [](const Player& p) { EXPECT_FALSE(p.startup.SpectrumAtStart || p.settings.ShowSpectrum); }},
        {"WindowLeft=-300\r\nWindowTop=-5",
         [](const Player& p) {
             // The reader keeps positions that lie off the screen. Moving the rectangle into view
             // happens later in the start, which this test does not run.
             EXPECT_EQ(std::pair(p.settings.WindowLeft, p.settings.WindowTop), std::pair(-300, -5));
         }},
        {"WindowWidth=-5\r\nWindowHeight=-1",
         [](const Player& p) {
             // Unlike positions, negative sizes are not kept and come out as 0.
             EXPECT_EQ(std::pair(p.settings.WindowWidth, p.settings.WindowHeight), std::pair(0, 0));
         }},
        {"", [&](const Player& p) { EXPECT_EQ(p.settings.DisabledFiles, defaults.DisabledFiles); }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.file);
        Player& p = FreshPlayer();
        WriteFile(QStringLiteral("velloria.ini"), c.file);
        // Only the reader runs here, not the full start, so the checks see the values before
        // window fitting or the start-up write can touch them.
        p.settingsFile.ReadStartupSettings();
        c.check(p);
    }
}

// Song titles are on for a new settings file only: a file written before the option keeps the
// playlist's file names, and one that says either way is followed.
TEST_F(SettingsReading, ASingleLineLeavesEverythingElseAtItsDefault) {
    WriteFile(QStringLiteral("velloria.ini"), "volume=7\r\n");
    ASSERT_TRUE(Start());
    // The start writes the file again as a full set, so the single line grows into every default
    // plus the 7 that was read.
    EXPECT_EQ(ReadCrLfLines(IniPath()), DefaultSettingsLines({"Volume=7", "ShowSongTitles=0"}));
    EXPECT_FALSE(p().playlist.SongTitlesShown());
    EXPECT_FALSE(p().window.Menu(QStringLiteral("mPMenu"), 23).Checked);
    const struct {
        const char* file;
        bool shown;
    } cases[] = {{"ShowSongTitles=1\r\n", true}, {"showsongtitles=0\r\nVolume=3\r\n", false}};
    for (const auto& c : cases) {
        Player& fresh = FreshPlayer();
        WriteFile(QStringLiteral("velloria.ini"), c.file);
        // Without a full start, the playlist and its menu tick must both be set by the read
        // itself.
        fresh.settingsFile.ReadStartupSettings();
        EXPECT_EQ(fresh.playlist.SongTitlesShown(), c.shown) << c.file;
        EXPECT_EQ(fresh.window.Menu(QStringLiteral("mPMenu"), 23).Checked, c.shown) << c.file;
    }
}

TEST_F(SettingsReading, BadFilesLeaveTheDefaults) {
    QByteArray garbage;
    // The bytes follow a fixed formula, so a failure can be repeated. They run through every value
    // from 0 to 250, which includes NUL, line breaks and equals signs. The largest product, 99999
    // * 7919 = 791892081, still fits an int.
    for (int i = 0; i < 100000; ++i)
        garbage += static_cast<char>((i * 7919) % 251);
    // Besides the garbage there is a single 3 MiB line of nothing but equals signs, and a valid
    // line with a NUL byte and more text after it. The explicit length and the separate NUL keep
    // that byte inside the array.
    const QByteArray files[] = {garbage, QByteArray(3 * 1024 * 1024, '='),
                                QByteArray("Volume=7", 8) + '\0' + "x"};
    for (const QByteArray& file : files) {
        Player& p = FreshPlayer();
        WriteFile(QStringLiteral("velloria.ini"), file);
        p.settingsFile.ReadStartupSettings();
        // These two defaults are not zero, so settings that were cleared instead of left alone
        // would also be noticed.
        EXPECT_EQ(p.settings.RepeatMode, 1);
        EXPECT_EQ(p.settings.DisabledFiles, "00000110");
    }
}

TEST_F(SettingsReading, WhatTheWindowShowsFollowsTheSettings) {
    // Every value here is the opposite of its default or another choice than the default, so a
    // control that was never updated shows up as a failure.
    WriteFile(QStringLiteral("velloria.ini"), "Fading=0\r\nFollowSong=0\r\nRemoveMissingSongs=0\r\n"
                                              "RemovePlayedSongs=1\r\nEndSongMode=2\r\nGetFileInfos=0\r\n"
                                              "GetMP3Format=0\r\nShowSpectrum=0\r\nDeleteFiles=1\r\n");
    Player& p = FreshPlayer();
    p.settingsFile.ReadStartupSettings();
    const WindowState& w = p.window;
    auto checked = [&](const char* menu, int i) { return w.Menu(QLatin1String(menu), i).Checked; };
    auto visible = [&](const char* menu, int i) { return w.Menu(QLatin1String(menu), i).Visible; };
    // Fading has an entry in two menus. The negated "or" demands that both are unticked, so the
    // menus cannot drift apart; the "and" further down does the same for entries that must both be
    // ticked.
    EXPECT_FALSE(checked("mOMenu", 0) || checked("mIOptions", 0)); // fading
    EXPECT_FALSE(checked("mOMenu", 1));                            // spectrum
    EXPECT_FALSE(w.Get(Control::ePic, AnalyzerPic).Visible);
    EXPECT_FALSE(checked("mOMenu", 2));
    EXPECT_EQ(w.PanelHeight, 54);
    EXPECT_FALSE(checked("mOMenu", 4));
    EXPECT_FALSE(checked("mOMenu", 5) || checked("mIOptions", 2));
    EXPECT_TRUE(checked("mOMenu", 6) && checked("mIOptions", 3));
    // The three end-of-song modes are exclusive entries in a row: mode n ticks entry 6 + n in this
    // menu and 3 + n in mIOptions. With EndSongMode=2 these are entries 8 and 5, and their
    // neighbours must be off.
    EXPECT_EQ((std::vector<bool>{checked("mOMenu", 7), checked("mOMenu", 8), checked("mOMenu", 9)}),
              (std::vector<bool>{false, true, false}));
    EXPECT_EQ((std::vector<bool>{checked("mIOptions", 4), checked("mIOptions", 5), checked("mIOptions", 6)}),
              (std::vector<bool>{false, true, false}));
    EXPECT_FALSE(w.Get(Control::eImage, FormatImage).Visible);
    // DeleteFiles=1 has to show its entries in each of these menus; missing one would leave the
    // menus disagreeing.
    for (auto [menu, i] :
         {std::pair{"mUMenu", 2}, {"mUMenu", 3}, {"mPMenu", 18}, {"mPMenu", 19}, {"mIMenu", 21}})
        EXPECT_TRUE(visible(menu, i)) << menu << i;
}

TEST_F(SettingsReading, SwitchesThatHideTheDeleteItemsWin) {
    for (const char* sw : {"/SECURE", "/KIOSK"}) {
        FreshPlayer();
        WriteFile(QStringLiteral("velloria.ini"), "DeleteFiles=1\r\n");
        ASSERT_TRUE(Start({QLatin1String(sw)}));
        // The switch only hides the entries. The setting keeps the value from the file, so a later
        // write does not lose the user's choice.
        EXPECT_TRUE(p().settings.DeleteFiles);
        EXPECT_FALSE(p().window.Menu(QStringLiteral("mUMenu"), 3).Visible) << sw;
        EXPECT_FALSE(p().window.Menu(QStringLiteral("mPMenu"), 19).Visible) << sw;
    }
}

TEST_F(SettingsReading, SwitchesThatSkipTheFile) {
    for (const char* sw : {"/FAILSAVE", "/noloadsettings", "/DEFAULT"}) {
        FreshPlayer();
        // Each line would leave a trace if it were read: another volume, another output and the
        // FailSave flag. The checks below find the volume at its default and the flag unset.
        WriteFile(QStringLiteral("velloria.ini"), "Volume=7\r\nOutputMode=3\r\nFailSave\r\n");
        ASSERT_TRUE(Start({QLatin1String(sw)}));
        EXPECT_EQ(p().settings.Volume, 200) << sw;
        EXPECT_FALSE(p().startup.FailSaveSeen) << sw;
        // The start-up write replaces the file with the defaults.
        EXPECT_EQ(ReadCrLfLines(IniPath()), DefaultSettingsLines()) << sw;
    }
}

TEST_F(SettingsReading, TheSavedWindowRectangleIsPutOnTheScreen) {
    struct Case {
        const char* file;
        // One pixel is 15 twips at 96 dpi, so the 1024 x 768 screen measures 15360 x 11520 and the
        // default window of 382 x 440 pixels measures 5730 x 6600.
        std::array<int, 4> twips; // left, top, width, height after the start-up
    };
    // Sizes are cut to the screen and positions then moved so that the whole window fits. A width
    // of 99999 becomes 15360, which forces the left edge from its default 4815 to 0. A left edge
    // of 15000 is pulled back to 15360 - 5730 = 9630. Values missing from a case come from the
    // default rectangle. In the last case the two positions alone add up to -4294967296, which an
    // int cannot hold.
    const Case cases[] = {
        {"WindowLeft=-300", {0, 2460, 5730, 6600}},
        {"WindowWidth=99999", {0, 2460, 15360, 6600}},
        {"WindowLeft=15000\r\nWindowTop=11000", {15360 - 5730, 11520 - 6600, 5730, 6600}},
        {"WindowLeft=2147483647\r\nWindowTop=2147483647\r\nWindowWidth=2147483647\r\nWindowHeight=2147483647",
         {0, 0, 15360, 11520}},
        // A rectangle that sums to no more than 0 is left alone (and adds up without overflowing).
        {"WindowLeft=-2147483648\r\nWindowTop=-2147483648\r\nWindowWidth=0\r\nWindowHeight=0",
         {-2147483647 - 1, -2147483647 - 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        FreshPlayer();
        WriteFile(QStringLiteral("velloria.ini"), c.file);
        // The switch suppresses the start-up write, so the file stays as given; the fitted
        // rectangle is read from the settings in memory.
        ASSERT_TRUE(Start({QStringLiteral("/NOSAVESETTINGS")}));
        const Settings& s = p().settings;
        EXPECT_EQ((std::array{s.WindowLeft, s.WindowTop, s.WindowWidth, s.WindowHeight}), c.twips);
    }
}

TEST_F(SettingsReading, AFailSaveLineOpensTheSettingsInsteadOfPlaying) {
    WriteFile(QStringLiteral("velloria.ini"), "OutputMode=3\r\nFailSave\r\n");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(p().startup.FailSaveSeen);
    // Page 2 is the sound page, where the output that may have failed can be changed.
    EXPECT_EQ(view.SetupPage, 2);
    // AutoPlay is on by default and not in the file, so it is the FailSave line that keeps
    // playback from being armed.
    EXPECT_FALSE(p().play.AutoPlayArmed);
}
