// What the commands do once they pass the guards: option toggles with their check marks, the
// volume steps, the selection moves, the spectrum, the countdown and the window commands.
#include "support/PlayerFixture.h"

#include <QString>
#include <functional>

namespace {

// A boolean option command: its setting before, the value after, and the menu items that show it.
struct OptionCase {
    int command;
    // A pointer to member lets one test body set and read whichever option the row names.
    bool Settings::*setting;
    bool before;
    bool after;
    std::vector<std::pair<const char*, int>> checks;
};

class OptionCommands : public PlayerFixture, public ::testing::WithParamInterface<OptionCase> {};

TEST_P(OptionCommands, SetTheOptionAndItsCheckMarks) {
    const OptionCase& c = GetParam();
    // Written straight into the settings, without touching the menus, so the command itself has to
    // bring the check marks into line.
    p().settings.*c.setting = c.before;
    p().commands.DoCommand(c.command, 0);
    EXPECT_EQ(p().settings.*c.setting, c.after);
    for (const auto& [menu, index] : c.checks)
        EXPECT_EQ(p().window.Menu(QLatin1String(menu), index).Checked, c.after)
            << menu << "(" << index << ")";
}

// 390, 410, 430 and 440 flip the option, the number after each switches it on and the one after
// that switches it off. The 411 row starts from true and stays true, which tells switching on from
// flipping; its check marks must still agree.
const OptionCase OptionCases[] = {
    {390, &Settings::GetFileInfos, true, false, {{"mOMenu", 2}}},
    {391, &Settings::GetFileInfos, false, true, {{"mOMenu", 2}}},
    {392, &Settings::GetFileInfos, true, false, {{"mOMenu", 2}}},
    {410, &Settings::Fading, false, true, {{"mOMenu", 0}, {"mIOptions", 0}}},
    {411, &Settings::Fading, true, true, {{"mOMenu", 0}, {"mIOptions", 0}}},
    {412, &Settings::Fading, true, false, {{"mOMenu", 0}, {"mIOptions", 0}}},
    {430, &Settings::RemoveMissingSongs, true, false, {{"mOMenu", 5}, {"mIOptions", 2}}},
    {431, &Settings::RemoveMissingSongs, false, true, {{"mOMenu", 5}, {"mIOptions", 2}}},
    {440, &Settings::RemovePlayedSongs, false, true, {{"mOMenu", 6}, {"mIOptions", 3}}},
    {442, &Settings::RemovePlayedSongs, true, false, {{"mOMenu", 6}, {"mIOptions", 3}}},
};

INSTANTIATE_TEST_SUITE_P(Table, OptionCommands, ::testing::ValuesIn(OptionCases));

TEST_F(PlayerFixture, FileInfosSetThePanelHeight) {
    // Off comes first, so the 92 checked afterwards must come from the second command and cannot
    // be a leftover starting height.
    p().commands.DoCommand(392, 0);
    EXPECT_EQ(p().window.PanelHeight, 54);
    p().commands.DoCommand(391, 0);
    EXPECT_EQ(p().window.PanelHeight, 92);
}

// An integer option command: its value before and after.
struct ModeCase {
    // Shared by the repeat, end-of-song and volume suites; each suite decides which setting the
    // two values below belong to.
    int command;
    int before;
    int after;
};

class RepeatModeCommands : public PlayerFixture, public ::testing::WithParamInterface<ModeCase> {};

// 400 switches between off and on: 0 becomes 1, and 2 becomes 0 instead of moving on to another
// mode. 401, 402 and 403 set 0, 1 and 2 directly.
TEST_P(RepeatModeCommands, SetTheRepeatMode) {
    p().settings.RepeatMode = GetParam().before;
    p().commands.DoCommand(GetParam().command, 0);
    EXPECT_EQ(p().settings.RepeatMode, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Table, RepeatModeCommands,
                         ::testing::Values(ModeCase{400, 0, 1}, ModeCase{400, 2, 0}, ModeCase{401, 2, 0},
                                           ModeCase{402, 0, 1}, ModeCase{403, 1, 2}));

class EndSongModeCommands : public PlayerFixture, public ::testing::WithParamInterface<ModeCase> {};

// 450 steps to the next mode and goes from 3 back to 0. 460 and 463 set modes 0 and 3 outright.
// 470 to 472 each switch one mode: 470 turns 0 into 1 and 1 into 0, and 471 replaces mode 1 with
// 2.
TEST_P(EndSongModeCommands, SetTheModeAndTickItsItems) {
    p().settings.EndSongMode = GetParam().before;
    p().commands.DoCommand(GetParam().command, 0);
    const int mode = GetParam().after;
    EXPECT_EQ(p().settings.EndSongMode, mode);
    // Modes 1 to 3 sit at items 7 to 9 of one menu and 4 to 6 of the other. Mode 2 ticks items 8
    // and 5 and must leave the rest clear; mode 0 ticks none of them.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p().window.Menu(QStringLiteral("mOMenu"), 7 + i).Checked, mode == i + 1);
        EXPECT_EQ(p().window.Menu(QStringLiteral("mIOptions"), 4 + i).Checked, mode == i + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EndSongModeCommands,
                         ::testing::Values(ModeCase{450, 1, 2}, ModeCase{450, 3, 0}, ModeCase{460, 2, 0},
                                           ModeCase{463, 0, 3}, ModeCase{470, 0, 1}, ModeCase{470, 1, 0},
                                           ModeCase{471, 1, 2}, ModeCase{472, 3, 0}));

class VolumeCommands : public PlayerFixture, public ::testing::WithParamInterface<ModeCase> {};

// 230 to 240 set the volume whatever it was: 231 gives 25.5, rounded to 26, and 233 gives 76.5,
// rounded to 76. 222 and 223 move it by 10 and stop at the ends of 0 to 255, so 250 goes to 255
// and 5 goes to 0.
TEST_P(VolumeCommands, SetTheVolume) {
    p().settings.Volume = GetParam().before;
    p().commands.DoCommand(GetParam().command, 0);
    EXPECT_EQ(p().settings.Volume, GetParam().after);
}

// 25.5 steps rounded halves to even: 235 gives 127.5, which becomes 128.
INSTANTIATE_TEST_SUITE_P(Table, VolumeCommands,
                         ::testing::Values(ModeCase{230, 200, 0}, ModeCase{231, 200, 26},
                                           ModeCase{233, 0, 76}, ModeCase{235, 0, 128}, ModeCase{239, 0, 230},
                                           ModeCase{240, 0, 255}, ModeCase{222, 200, 210},
                                           ModeCase{222, 250, 255}, ModeCase{223, 5, 0},
                                           ModeCase{223, 100, 90}));

class SelectionMoves : public PlayerFixture {
protected:
    void SetUp() override {
        // Twelve songs and no headers, so the rows run from 0 to 11 and a move of ten can both fit
        // and overshoot.
        for (int i = 0; i < 12; ++i)
            AddEntry(StreamSong, QStringLiteral("/music/%1.mp3").arg(i), QStringLiteral("    %1.mp3").arg(i));
    }
    int Selected() {
        const std::vector<int> rows = p().playlist.SelectedRows();
        return rows.size() == 1 ? rows.front() : -1;
    }
};

TEST_F(SelectionMoves, TenRowsDownOrUpWrapAsTheCommandsSay) {
    // Overshooting lands on the far end and does not count on round the list. From row 5, ten down
    // would be 15, which goes to row 0 and not to 3; from row 3, ten up goes to the last row, 11,
    // and not to 5.
    const struct {
        int command, from, to;
    } cases[] = {{318, 0, 10}, {318, 5, 0}, {318, 1, 11}, {319, 3, 11}, {319, 10, 0}, {319, 11, 1}};
    for (const auto& c : cases) {
        p().playlist.SelectEntry(c.from, false);
        p().commands.DoCommand(c.command, 0);
        EXPECT_EQ(Selected(), c.to) << c.command << " from row " << c.from;
    }
}

TEST_F(SelectionMoves, NeedASelectedRow) {
    // Cleared explicitly, so the test does not depend on what adding the entries left selected.
    // Without a row to count from, the command must not pick one.
    p().playlist.Selection().clearSelection();
    p().commands.DoCommand(318, 0);
    EXPECT_TRUE(p().playlist.SelectedRows().empty());
}

TEST_F(PlayerFixture, SpectrumCommandsSwitchTheAnalyzerAsTheMenuDoes) {
    // The window has to be out of the tray, since switching on in the tray does not start the
    // analyzer, as the next test shows.
    view.Shown = WindowShow::Normal;
    p().settings.ShowSpectrum = false;
    p().commands.DoCommand(422, 0); // off already: nothing
    // Possible only this early: once 421 has run, the list of sound calls is no longer empty.
    EXPECT_TRUE(sound.Calls.empty());
    p().commands.DoCommand(421, 0);
    EXPECT_TRUE(p().settings.ShowSpectrum);
    EXPECT_TRUE(p().spectrum.Running);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_TRUE(p().window.Menu(QStringLiteral("mOMenu"), 1).Checked);
    p().commands.DoCommand(421, 0); // on already: nothing
    p().commands.DoCommand(422, 0);
    EXPECT_FALSE(p().settings.ShowSpectrum);
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_FALSE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
    // One call for switching on and one for switching off. The first 422 and the repeated 421 must
    // add none.
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_DSP_SetActive").size(), 2u);
}

TEST_F(PlayerFixture, SpectrumSwitchedOnInTheTrayOnlyShowsTheSetting) {
    // In the tray the setting and the picture are switched on, but the analyzer itself stays
    // stopped.
    p().startup.InTray = true;
    p().commands.DoCommand(420, 0);
    EXPECT_TRUE(p().settings.ShowSpectrum);
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_TRUE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
}

TEST_F(PlayerFixture, ShutdownCountdownCommandOpensTheCountdown) {
    // The test sets no timer beforehand, so opening the countdown must not depend on one.
    p().commands.DoCommand(590, 0);
    EXPECT_EQ(p().timer.ShutdownCountdown, -1);
    EXPECT_EQ(view.CountdownShown, 1);
}

TEST_F(PlayerFixture, BringForwardShowsTheWindowFromTheTrayAndRestoresIt) {
    p().startup.InTray = true;
    view.Shown = WindowShow::Hidden;
    p().commands.DoCommand(600, 0);
    EXPECT_EQ(view.Shown, WindowShow::Normal);
    EXPECT_EQ(view.BroughtToFront, 1);
    // Reset by hand so that the second half tests a plain minimized window, whatever the first
    // command left behind.
    p().startup.InTray = false;
    view.Shown = WindowShow::Minimized;
    p().commands.DoCommand(600, 0);
    EXPECT_EQ(view.Shown, WindowShow::Normal);
}

TEST_F(PlayerFixture, SendAwayHidesInTheTrayOrMinimizes) {
    // The first half relies on MinimizeToTray being off from the start.
    view.Shown = WindowShow::Normal;
    p().commands.DoCommand(601, 0);
    EXPECT_EQ(view.Shown, WindowShow::Minimized);
    EXPECT_FALSE(p().startup.InTray);
    p().settings.MinimizeToTray = true;
    // The first command left the window minimized, so it is put back to normal; the change to
    // hidden then comes from the second command.
    view.Shown = WindowShow::Normal;
    p().commands.DoCommand(601, 0);
    EXPECT_EQ(view.Shown, WindowShow::Hidden);
    EXPECT_TRUE(p().startup.InTray);
}

} // namespace
