// Which commands pass DoCommand's guards: message mode, busy flags, the two kiosk groups with
// "/VOLUME", "/MSG" and "/SHUTDOWN", the double-click setting and the timer guards.
#include "support/PlayerFixture.h"

#include <QString>

namespace {

// Feeds command numbers to PassesGuards and compares the answer with the one expected. The
// parameterised test builds the player's state from one table row, while the plain fixture tests
// set the busy flags or the timer directly. Where the effect matters more than the answer,
// DoCommand is called and the setting or flag it would change is read back. State has to be in
// place before the call, because the guards judge the player as it stands at that moment. Each
// test gets a fresh fixture, so rows cannot influence one another.
struct GuardCase {
    const char* what;
    const char* commandLine; // upper-cased switches; "/KIOSK" makes kiosk mode
    // Not derived from commandLine: a row has to give the matching number itself, 1 with "/NOMSG",
    // 2 with "/MSG" and 0 with neither.
    int messageMode;
    int doubleClick;
    int command;
    bool passes;
};

class CommandGuards : public PlayerFixture, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(CommandGuards, DropOrPass) {
    const GuardCase& c = GetParam();
    Switches& s = p().switches;
    // Has is given only the switch name, so the command line must be stored before the two lookups
    // below. The last row needs "/KIOSK" to be found inside "/KIOSKMSG" as well.
    s.CommandLine = QString::fromLatin1(c.commandLine);
    s.Locked = s.Has("/KIOSK");
    s.AllowVolume = s.Has("/VOLUME");
    s.MessageMode = c.messageMode;
    p().settings.PlaylistDoubleClick = c.doubleClick;
    p().timer.TimerMode = EndAfterDelay; // so that 520..522 depend on kiosk mode only
    EXPECT_EQ(p().commands.PassesGuards(c.command), c.passes) << c.what;
}

// Neighbouring rows differ in one condition, so a failure points at the rule. Command 590 is
// refused with "/KIOSK" alone and passes once "/SHUTDOWN" or "/MSG" is added, while 450 stays
// refused even with "/MSG". In kiosk mode 303 passes at double-click 0 and 1 but not at 2.
const GuardCase GuardCases[] = {
    {"plain next", "", 0, 1, 204, true},
    {"command 0", "", 0, 1, 0, false},
    {"/NOMSG drops everything", "/NOMSG", 1, 1, 204, false},
    {"/NOMSG drops bring-forward too", "/NOMSG", 1, 1, 600, false},
    {"kiosk volume up without /VOLUME", "/KIOSK", 0, 1, 222, false},
    {"kiosk volume step without /VOLUME", "/KIOSK", 0, 1, 235, false},
    {"kiosk volume up with /VOLUME", "/KIOSK /VOLUME", 0, 1, 222, true},
    {"kiosk volume up with /MSG", "/KIOSK /MSG", 2, 1, 222, true},
    {"kiosk autorefresh", "/KIOSK", 0, 1, 320, false},
    {"kiosk remove songs", "/KIOSK", 0, 1, 330, false},
    {"kiosk remove with /MSG", "/KIOSK /MSG", 2, 1, 331, true},
    {"kiosk shutdown countdown", "/KIOSK", 0, 1, 590, false},
    {"kiosk shutdown countdown with /SHUTDOWN", "/KIOSK /SHUTDOWN", 0, 1, 590, true},
    {"kiosk shutdown countdown with /MSG", "/KIOSK /MSG", 2, 1, 590, true},
    {"kiosk timer off", "/KIOSK", 0, 1, 510, false},
    {"kiosk timer shutdown flag with /SHUTDOWN", "/KIOSK /SHUTDOWN", 0, 1, 521, true},
    {"kiosk end-song mode even with /MSG", "/KIOSK /MSG", 2, 1, 450, false},
    {"kiosk seek", "/KIOSK /MSG", 2, 1, 220, false},
    {"kiosk repeat mode", "/KIOSK", 0, 1, 401, false},
    {"kiosk spectrum", "/KIOSK", 0, 1, 422, false},
    {"kiosk file infos", "/KIOSK", 0, 1, 391, false},
    {"kiosk fading is not restricted", "/KIOSK", 0, 1, 410, true},
    {"kiosk strip buttons are not restricted", "/KIOSK", 0, 2, 200, true},
    {"kiosk bring forward", "/KIOSK", 0, 1, 600, true},
    {"kiosk double click 2: skip", "/KIOSK", 0, 2, 302, false},
    {"kiosk double click 2: end song", "/KIOSK", 0, 2, 303, false},
    {"kiosk double click 2: play next", "/KIOSK", 0, 2, 304, true},
    {"kiosk double click 1: skip", "/KIOSK", 0, 1, 302, false},
    {"kiosk double click 1: end song", "/KIOSK", 0, 1, 303, true},
    {"kiosk double click 0: skip", "/KIOSK", 0, 0, 302, true},
    {"kiosk double click 0: end song", "/KIOSK", 0, 0, 303, true},
    {"kiosk double click 2 holds with /MSG", "/KIOSK /MSG", 2, 2, 302, false},
    {"double click setting means nothing outside kiosk", "", 0, 2, 302, true},
    {"/KIOSKMSG is kiosk mode", "/KIOSKMSG", 0, 1, 222, false},
};

INSTANTIATE_TEST_SUITE_P(Table, CommandGuards, ::testing::ValuesIn(GuardCases));

TEST_F(PlayerFixture, BusyWorkingAndCrossfadingDropEveryCommand) {
    // The flag is cleared at the end of each round, so each one is shown to block by itself.
    for (bool Guards::*flag : {&Guards::Busy, &Guards::Working, &Guards::Crossfading}) {
        p().guards.*flag = true;
        EXPECT_FALSE(p().commands.PassesGuards(204));
        EXPECT_FALSE(p().commands.PassesGuards(401));
        p().guards.*flag = false;
    }
    EXPECT_TRUE(p().commands.PassesGuards(401));
    // A dropped command leaves no trace.
    p().guards.Busy = true;
    // 401 sets the repeat mode to 0, so starting from 1 makes a command that slipped through
    // visible.
    p().settings.RepeatMode = 1;
    p().commands.DoCommand(401, 0);
    EXPECT_EQ(p().settings.RepeatMode, 1);
}

TEST_F(PlayerFixture, TheTimerDialogDropsTheTimerCommandsButNotTimerOff) {
    // With a timer running, 520 to 522 are not refused for want of one, which leaves the open
    // dialog as the reason.
    p().timer.TimerMode = EndAfterDelay;
    p().timer.TimerDialogOpen = true;
    for (int c : {512, 513, 515, 518, 520, 521, 522})
        EXPECT_FALSE(p().commands.PassesGuards(c)) << c;
    EXPECT_TRUE(p().commands.PassesGuards(510));
    EXPECT_TRUE(p().commands.PassesGuards(590));
}

TEST_F(PlayerFixture, TimerShutdownCommandsNeedARunningTimer) {
    p().timer.TimerMode = TimerOff;
    p().commands.DoCommand(521, 0);
    EXPECT_FALSE(p().timer.TimerShutdown);
    // A start timer counts as running too, not just the end timer used above.
    p().timer.TimerMode = StartAtTime;
    p().commands.DoCommand(521, 0);
    EXPECT_TRUE(p().timer.TimerShutdown);
    p().commands.DoCommand(520, 0);
    EXPECT_FALSE(p().timer.TimerShutdown);
}

} // namespace
