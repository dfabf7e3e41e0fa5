// Closing the player: whether it may close (QueryUnload), the exit proper in its fixed order
// (Unload: settings, keys, message port, timers, sound, playlist, power-off), the fallback clean-up
// (Terminate), and the Quit items. Every way of ending goes through here: the close box, the Quit
// items, the end of the shutdown countdown, the desktop session ending, and the signals
// SIGTERM, SIGINT and SIGHUP.
#pragma once

class Player;

// Who asks the main window to close.
enum class UnloadMode {
    UserClose = 0,  // the close box, the window menu, Alt+F4
    ByCode = 1,     // the player's own code: the Quit items, the end of the countdown
    SessionEnd = 2, // the desktop session ends or the system shuts down; also SIGTERM, SIGINT, SIGHUP
};

class Exit {
public:
    explicit Exit(Player& player) : p_(player) {}

    // Whether closing goes ahead: true to cancel. With "/NOQUIT", "/SHELL" or "/SHUTDOWN" the user's
    // close does something else; while a setup window is open or the player is busy every close is
    // refused.
    bool QueryUnload(UnloadMode mode);
    // The exit proper: true when it was cancelled (a setup window is open or the player is busy).
    bool Unload();
    // Clean-up when the window ends without a completed exit; saves nothing.
    void Terminate();

    // Closes the main window the way `mode` says: QueryUnload, then Unload, then the application
    // ends. False when the close was refused or turned into something else.
    bool Close(UnloadMode mode);
    // The Quit items: nothing with "/NOQUIT"; the desktop's shutdown prompt with "/SHELL";
    // otherwise the main window closes by code.
    void Quit();
    // The session ends or a termination signal arrived: the exit as for the system's shutdown. One
    // that arrives during the start-up is held until the start-up is over.
    void SessionEnd();
    // The start-up is over; a held session end runs now.
    void StartupFinished();
    bool StartupOver() const { return startupFinished_; }
    // The session manager asks for the player's data (a checkpoint, or a logout that may still be
    // cancelled): settings and playlist are written as the exit would write them, and the player
    // goes on. The playlist waits while a playlist operation runs (it is not whole then).
    void SaveForSession();

private:
    bool SetupOrBusy() const;
    void SavePlaylist();
    bool HandlerRunning() const;
    void RetryHeldSessionEnd();

    Player& p_;
    bool startupFinished_ = false;
    bool sessionEndHeld_ = false;
};
