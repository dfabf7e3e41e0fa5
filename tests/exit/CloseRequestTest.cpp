// Whether closing goes ahead (QueryUnload), the Quit items, and the close that a setup window or
// a busy player refuses.
#include "ExitFixture.h"

namespace {

// Runs Close, Unload and Quit on a started player with fake services and checks whether the player
// ends or stays. A CloseCase row gives the start switches, the close mode and a setUp function
// that can put the running player into a blocking state; the parameterized test starts a player
// from the row, closes it and compares the outcome. The separate tests cover the state a refused
// exit leaves behind and how Quit treats the switches.
struct CloseCase {
    const char* what;
    const char* switches;
    UnloadMode mode;
    bool (*setUp)(Player&); // extra state; returns nothing useful
    bool closes;
    const char* serviceCall; // expected call on the session, "" for none
    bool countdown;
};

bool Nothing(Player&) {
    return true;
}
bool SetupOpen(Player& p) {
    return static_cast<FakeView&>(p.view).SetupIsOpen = true;
}
bool AutoRefreshSetupOpen(Player& p) {
    return p.autoRefresh.AutoRefreshSetupOpen = true;
}
bool Busy(Player& p) {
    return p.guards.Busy = true;
}
bool Working(Player& p) {
    return p.guards.Working = true;
}

class CloseRequests : public ExitFixture, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseRequests, GoAheadOrNot) {
    const CloseCase& c = GetParam();
    // Empty parts are skipped, so "" starts the player with no arguments; several switches can
    // share one string, separated by spaces.
    StartPlayer(QString::fromLatin1(c.switches).split(u' ', Qt::SkipEmptyParts));
    c.setUp(p());
    const bool closed = p().exit.Close(c.mode);
    EXPECT_EQ(closed, c.closes) << c.what;
    EXPECT_EQ(p().switches.AppEnding, c.closes) << c.what;
    EXPECT_EQ(view.Ended, c.closes) << c.what;
    // The prompt must also be absent where it is not expected; only the exact text
    // ShowShutdownPrompt in serviceCall asks for it.
    EXPECT_EQ(log.Has("ShowShutdownPrompt"), std::string(c.serviceCall) == "ShowShutdownPrompt") << c.what;
    EXPECT_EQ(view.CountdownShown, c.countdown ? 1 : 0) << c.what;
    if (c.countdown) {
        EXPECT_EQ(p().timer.ShutdownCountdown, -1);
    }
}

// In these rows the switches divert UserClose only: /SHELL refuses it and logs the prompt, yet
// lets SessionEnd through. An open setup window or a set guard refuses whichever mode it is paired
// with, SessionEnd included.
const CloseCase CloseCases[] = {
    {"close box", "", UnloadMode::UserClose, Nothing, true, "", false},
    {"/NOQUIT: the close box does nothing", "/NOQUIT", UnloadMode::UserClose, Nothing, false, "", false},
    {"/NOQUIT: the session end still closes", "/NOQUIT", UnloadMode::SessionEnd, Nothing, true, "", false},
    {"/NOQUIT: the countdown's end still closes", "/NOQUIT", UnloadMode::ByCode, Nothing, true, "", false},
    {"/SHELL: the close box opens the shutdown prompt", "/SHELL", UnloadMode::UserClose, Nothing, false,
     "ShowShutdownPrompt", false},
    {"/SHELL: the session end closes", "/SHELL", UnloadMode::SessionEnd, Nothing, true, "", false},
    {"/SHUTDOWN: the close box starts the countdown", "/SHUTDOWN", UnloadMode::UserClose, Nothing, false, "",
     true},
    {"/SHUTDOWN: closing by code closes", "/SHUTDOWN", UnloadMode::ByCode, Nothing, true, "", false},
    {"settings dialog open", "", UnloadMode::UserClose, SetupOpen, false, "", false},
    {"settings dialog open: the session end is refused too", "", UnloadMode::SessionEnd, SetupOpen, false, "",
     false},
    {"autorefresh setup open", "", UnloadMode::ByCode, AutoRefreshSetupOpen, false, "", false},
    {"busy", "", UnloadMode::SessionEnd, Busy, false, "", false},
    {"working", "", UnloadMode::UserClose, Working, false, "", false},
};

INSTANTIATE_TEST_SUITE_P(Table, CloseRequests, ::testing::ValuesIn(CloseCases));

TEST_F(ExitFixture, ARefusedExitSavesNothingAndDropsARequestedPowerOff) {
    StartPlayer();
    view.SetupIsOpen = true;
    p().timer.ShutdownCountdown = -2;
    // Unload answers the other way round from Close: true means the exit was refused.
    EXPECT_TRUE(p().exit.Unload());
    EXPECT_EQ(p().timer.ShutdownCountdown, -1);
    EXPECT_FALSE(p().switches.AppEnding);
    EXPECT_FALSE(p().guards.Quitting);
    EXPECT_TRUE(log.entries.empty());
    EXPECT_TRUE(clock.TimerRunning(ClockTimerId));
}

// Close(ByCode) goes through under /NOQUIT, as the table shows, so Quit has to hold back by
// itself.
TEST_F(ExitFixture, QuitItemsFollowTheQuitSwitches) {
    StartPlayer({QStringLiteral("/NOQUIT")});
    p().exit.Quit();
    EXPECT_FALSE(p().switches.AppEnding);
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(ExitFixture, QuitWithShellOpensThePromptAndKeepsRunning) {
    StartPlayer({QStringLiteral("/SHELL")});
    p().exit.Quit();
    EXPECT_EQ(log.entries, std::vector<std::string>{"ShowShutdownPrompt"});
    EXPECT_FALSE(p().switches.AppEnding);
}

TEST_F(ExitFixture, QuitClosesByCode) {
    StartPlayer({QStringLiteral("/SHUTDOWN")}); // only the close box turns into the countdown
    p().exit.Quit();
    EXPECT_TRUE(p().switches.AppEnding);
    EXPECT_TRUE(view.Ended);
    EXPECT_EQ(view.CountdownShown, 0);
}

} // namespace
