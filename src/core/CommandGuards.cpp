// The guards of DoCommand, tested in their order before a command acts.
#include "core/CommandDispatcher.h"
#include "core/Player.h"

namespace {

bool In(int command, int from, int to) {
    return command >= from && command <= to;
}

bool IsVolumeCommand(int c) {
    return c == 222 || c == 223 || In(c, 230, 240);
}

// Timer and shutdown commands: kiosk mode drops them unless "/SHUTDOWN" is given.
bool IsShutdownCommand(int c) {
    return c == 510 || c == 512 || c == 513 || In(c, 515, 518) || In(c, 520, 522) || c == 590;
}

// Seeking, file information, repeat, spectrum, removal options and end-song modes: never in kiosk mode.
bool IsKioskGroupB(int c) {
    return c == 220 || c == 221 || In(c, 390, 392) || In(c, 400, 403) || In(c, 420, 422) || In(c, 430, 432) ||
           In(c, 440, 442) || c == 450 || In(c, 460, 463) || In(c, 470, 472);
}

bool IsTimerCommand(int c) {
    return In(c, 511, 518) || In(c, 520, 522);
}

} // namespace

bool CommandDispatcher::PassesGuards(int command, int& remaining) const {
    const Switches& s = p_.switches;
    const Guards& g = p_.guards;
    remaining = 0;
    if (s.MessageMode == 1 || command == 0 || g.Crossfading || g.Busy || g.Working) return false;

    if (s.Locked && s.MessageMode != 2) {
        if (IsVolumeCommand(command) && !s.AllowVolume) return false;
        if (command == 320 || command == 330 || command == 331) return false;
        if (IsShutdownCommand(command) && !s.Has("/SHUTDOWN")) return false;
    }

    if (s.Locked) {
        if (IsKioskGroupB(command)) return false;
        // The play-item commands follow the double-click setting as the kiosk menus do:
        // 302 (skip) only with 0, 303 (end song) unless 2, 304 (play next) always.
        if (In(command, 302, 304) && command - 302 < p_.settings.PlaylistDoubleClick) return false;
    }

    if (IsTimerCommand(command)) {
        const TimerState& t = p_.timer;
        if (t.TimerDialogOpen) return false;
        remaining = t.TimerTarget != 0
                        ? TimerState::MinutesUntil(t.TimerTarget, TimerState::CurrentMinute(p_.clock))
                        : 0;
    }

    if (In(command, 520, 522) && p_.timer.TimerMode == TimerOff) return false;
    return true;
}
