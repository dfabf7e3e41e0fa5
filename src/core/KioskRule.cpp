/*
 * Decides whether a restricted input acts: when unlocked the rule isn't even looked at, and when
 * locked a fixed answer, the double-click setting or the volume switch settles it.
 */
#include "core/KioskRule.h"

#include "core/Switches.h"
#include "settings/Settings.h"

bool KioskAllows(KioskRule rule, const Switches& switches, const Settings& settings) {
    if (!switches.Locked) return true;
    switch (rule) {
    case KioskRule::Never:
        return false;
    case KioskRule::Always:
        return true;
    case KioskRule::DoubleClickSkip:
        return settings.PlaylistDoubleClick == 0;
    case KioskRule::DoubleClickNot2:
        return settings.PlaylistDoubleClick != 2;
    case KioskRule::AllowVolume:
        return switches.AllowVolume;
    }
    // Reached only by a value outside the enumeration, which is refused.
    return false;
}
