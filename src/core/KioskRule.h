// When an input that kiosk mode restricts still acts there.
#pragma once

struct Settings;
struct Switches;

enum class KioskRule {
    Never,           // not in kiosk mode
    Always,          // in kiosk mode as well
    DoubleClickSkip, // only when PlaylistDoubleClick is 0 (skip)
    DoubleClickNot2, // unless PlaylistDoubleClick is 2 (play next)
    AllowVolume,     // only with "/VOLUME"
};

// Whether an input with `rule` acts: always outside kiosk mode, by the rule inside it.
bool KioskAllows(KioskRule rule, const Switches& switches, const Settings& settings);
