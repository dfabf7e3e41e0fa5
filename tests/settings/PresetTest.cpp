/*
 * Checks what happens when a preset is stored from a running player or loaded into one. Most tests
 * write a small preset text to disk, have the loader read it by its extension, and then look at
 * the settings, the window state or the spectrum. To show that nothing else moved, some turn the
 * settings into text before and after the load and compare the two. The player is already started
 * when a test body begins, so a loaded value acts on a live window and analyzer.
 */
#include "SettingsTestSupport.h"
#include "base/AtomicFile.h"
#include "base/TextTable.h"
#include "settings/SettingsText.h"

namespace {

class PresetTest : public SettingsFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(Start());
        // The analyzer does not start while the window is minimized, so the spectrum test needs
        // this state as its starting point.
        view.Shown = WindowShow::Normal;
    }
    // Every setting as the settings file would hold it (the window rectangle aside).
    QByteArray AllSettings() {
        TextFileWriter out;
        // The empty mask selects the full set instead of chosen groups.
        WriteSettingsText(out, p().settings, SettingsWrite{true, QString(), QString(), false});
        return out.Bytes();
    }
    // Each call overwrites the same file, but the player keeps what earlier calls set. A key left
    // out of a later preset therefore holds its last value.
    void Apply(const QByteArray& file) {
        WriteFile(QStringLiteral("velloria.ps4"), file);
        p().settingsFile.LoadSettings(QStringLiteral("ps4"));
    }
};

} // namespace

TEST_F(PresetTest, StoringWritesTheNameAndTheChosenGroupsOnly) {
    p().settings.Volume = 240;
    // Group 2 is the name line, 8 Fading, 17 RepeatMode and 24 Volume.
    p().settingsFile.SaveSettings(false, QStringLiteral("ps3"), QStringLiteral("Party"),
                                  SettingsGroups::Only({2, 8, 17, 24}), false);
    EXPECT_EQ(ReadCrLfLines(AppPath(QStringLiteral("velloria.ps3"))),
              (QStringList{"Name=Party", "Fading=1", "RepeatMode=1", "Volume=240"}));
    // Applied, it changes what it holds and nothing else.
    p().settings.Volume = 100;
    // Both values now differ from the file (100 against 240, 0 against 1), so only a real load can
    // make the checks below pass.
    p().settings.RepeatMode = 0;
    p().settingsFile.LoadSettings(QStringLiteral("ps3"));
    EXPECT_EQ(p().settings.Volume, 240);
    EXPECT_EQ(p().settings.RepeatMode, 1);
}

TEST_F(PresetTest, APresetNeverChangesTheMachineSettings) {
    const QByteArray before = AllSettings();
    // The text from AllSettings leaves the window rectangle out, so the left edge is compared
    // against this copy.
    const Settings old = p().settings;
    // A line splits at its first equals sign: the name here is "Volume=5", and the volume stays as
    // it was.
    Apply("Name=Volume=5\r\nAutoPlay=0\r\nFailSave\r\nGlobalPlayKeys=1\r\nMouseGestures=1\r\nOutputMode=3\r\n"
          "SoundCard=2\r\nWindowLeft=5\r\nWindowTop=5\r\nWindowWidth=5\r\nWindowHeight=5\r\nUnknown=1\r\n");
    EXPECT_EQ(AllSettings(), before);
    EXPECT_FALSE(p().startup.FailSaveSeen);
    EXPECT_EQ(p().settings.WindowLeft, old.WindowLeft);
}

TEST_F(PresetTest, ANameAndAVolumeChangeTheVolumeOnly) {
    const QByteArray before = AllSettings();
    sound.Clear();
    Apply("Name=Quiet\r\nVolume=30\r\n");
    EXPECT_EQ(p().settings.Volume, 30);
    // Putting the old 200 back into the new text must give the old text exactly, which proves no
    // other line changed.
    EXPECT_EQ(QByteArray(AllSettings()).replace("Volume=30", "Volume=200"), before);
}

TEST_F(PresetTest, ValuesOutsideTheirRangesAreIgnored) {
    const QByteArray before = AllSettings();
    Apply("Volume=256\r\nEndSongMode=4\r\nRepeatMode=-1\r\nSkipStreams=999\r\nTrayLeftClick=7\r\n"
          "TrayRightClick=3\r\nPlaylistDoubleClick=3\r\n");
    EXPECT_EQ(AllSettings(), before);
}

TEST_F(PresetTest, WhatTheWindowShowsFollowsAPreset) {
    const WindowState& w = p().window;
    Apply("Fading=0\r\nEndSongMode=3\r\nDeleteFiles=1\r\nGetFileInfos=0\r\nGetMP3Format=0\r\n"
          "RemovePlayedSongs=1\r\nSkipTrackers=-50\r\nDisabledFiles=1111111\r\n");
    EXPECT_FALSE(w.Menu(QStringLiteral("mIOptions"), 0).Checked);
    EXPECT_TRUE(w.Menu(QStringLiteral("mOMenu"), 9).Checked);
    EXPECT_FALSE(w.Menu(QStringLiteral("mOMenu"), 7).Checked);
    EXPECT_TRUE(w.Menu(QStringLiteral("mIMenu"), 21).Visible);
    EXPECT_EQ(w.PanelHeight, 54);
    EXPECT_FALSE(w.Get(Control::eImage, FormatImage).Visible);
    EXPECT_EQ(w.Get(Control::eImage, FormatImage).ToolTip, Text(92));
    EXPECT_TRUE(w.Menu(QStringLiteral("mIOptions"), 3).Checked);
    EXPECT_EQ(p().settings.SkipLimits[2], -50);
    // Seven digits are filled up to eight with a 0 at the end, and the second digit comes out as
    // 0: 1111111 gives 10111110.
    EXPECT_EQ(p().settings.DisabledFiles, "10111110");
    // Only these two keys are in the second preset; `w` is a reference, so it shows the new state
    // without being fetched again.
    Apply("GetFileInfos=1\r\nDeleteFiles=0\r\n");
    EXPECT_EQ(w.PanelHeight, 92);
    EXPECT_FALSE(w.Menu(QStringLiteral("mIMenu"), 21).Visible);
}

TEST_F(PresetTest, TheSpectrumStartsAndStopsWithAPreset) {
    ASSERT_TRUE(p().spectrum.Running);
    sound.Clear();
    Apply("ShowSpectrum=0\r\n");
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_FALSE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    Apply("ShowSpectrum=1\r\n");
    EXPECT_TRUE(p().spectrum.Running);
    EXPECT_TRUE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    // One call for switching off and one for switching on, counted since the Clear above.
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_DSP_SetActive").size(), 2u);
    // Minimized, the analyzer waits for the window to come back.
    Apply("ShowSpectrum=0\r\n");
    view.Shown = WindowShow::Minimized;
    Apply("ShowSpectrum=1\r\n");
    // The setting is taken over even though the analyzer itself stays stopped.
    EXPECT_TRUE(p().settings.ShowSpectrum);
    EXPECT_FALSE(p().spectrum.Running);
}

TEST_F(PresetTest, NoSpectrumSwitchKeepsTheAnalyzerOff) {
    // SetUp has already started a player without switches, so a new one is needed to pass the
    // argument.
    FreshPlayer();
    ASSERT_TRUE(Start({QStringLiteral("/NOSPECTRUM")}));
    Apply("ShowSpectrum=1\r\n");
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_FALSE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
}

TEST_F(PresetTest, AMissingPresetDoesNothing) {
    const QByteArray before = AllSettings();
    p().settingsFile.LoadSettings(QStringLiteral("ps9"));
    EXPECT_EQ(AllSettings(), before);
}
