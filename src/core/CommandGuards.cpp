// The guards of DoCommand, tested in their order before a command acts. Which guards a command is
// subject to comes from its row in the command table.
#include "core/CommandDispatcher.h"
#include "core/CommandTable.h"
#include "core/Player.h"

bool CommandDispatcher::PassesGuards(int command, int& remaining) const {
    using namespace CommandGuard;
    const Switches& s = p_.switches;
    const Guards& g = p_.guards;
    remaining = 0;
    if (s.MessageMode == 1 || command == 0 || g.Crossfading || g.Busy || g.Working) return false;
    const unsigned guards = CommandGuards(command);

    if (s.Locked && s.MessageMode != 2) {
        if ((guards & KioskVolume) && !s.AllowVolume) return false;
        if (guards & KioskEditing) return false;
        if ((guards & KioskShutdown) && !s.Has("/SHUTDOWN")) return false;
    }

    if (s.Locked) {
        if (guards & KioskOptions) return false;
        // The play-item commands follow the double-click setting as the kiosk menus do:
        // skip only with 0, end song unless 2, play next always.
        if ((guards & KioskPlayItem) && command - Command::PlayItemSkip < p_.settings.PlaylistDoubleClick)
            return false;
    }

    if (guards & TimerDialog) {
        const TimerState& t = p_.timer;
        if (t.TimerDialogOpen) return false;
        remaining = t.TimerTarget != 0
                        ? TimerState::MinutesUntil(t.TimerTarget, TimerState::CurrentMinute(p_.clock))
                        : 0;
    }

    if ((guards & TimerRunning) && p_.timer.TimerMode == TimerOff) return false;
    return true;
}
