// DoCommand: the numbered commands that reach the player from outside its window (global keys,
// other programs, the desktop's media keys). Each passes the guards first (message mode, busy
// flags, kiosk mode, timer dialog), then acts as the matching button, menu item or operation does.
// Nothing is queued: a command that fails a guard is dropped without a message.
#pragma once

class Player;

class CommandDispatcher {
public:
    explicit CommandDispatcher(Player& player) : p_(player) {}

    // Carries out `command`; `flags` is passed along by the message port and not used.
    void DoCommand(int command, int flags);

    // Whether `command` passes the guards now. For the timer commands `remaining` receives the
    // minutes left on the timer (0 when none is set); otherwise it is 0.
    bool PassesGuards(int command, int& remaining) const;
    bool PassesGuards(int command) const {
        int remaining = 0;
        return PassesGuards(command, remaining);
    }

    // Sets the volume to `level` (0..255) under the guards of the volume commands.
    void SetVolumeCommand(int level);

    // The option changes of the commands, each with the menu check marks that show it (the keys and
    // menus share them).
    void SetFileInfos(bool on);
    void SetRepeatMode(int mode);
    void SetFading(bool on);
    void SetRemoveMissingSongs(bool on);
    void SetRemovePlayedSongs(bool on);
    void SetEndSongMode(int mode);

private:
    void Act(int command, int remaining);
    static bool Switched(int step, bool now);
    void Volume(int level);
    void SelectStep(int direction);
    void MoveSelection(int rows);
    void SetTimerMinutes(int minutes);
    void TimerOffCommand();
    void BringForward();
    void SendAway();

    Player& p_;
};
