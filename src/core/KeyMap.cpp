/*
 * Holds two fixed tables that turn one unmodified key into an action, its argument and a kiosk
 * rule, plus the lookup that searches them. The window and the playlist each hand their own table
 * to FindKey. No key stands in both tables, so one key press never matches two bindings; keep it
 * so when adding keys. Nothing is executed here: the rule and the action are only data for the
 * caller to apply.
 */
#include "core/KeyMap.h"

#include "base/VirtualKeys.h"

namespace {

using VirtualKey::Letter;
// Takes 0 to 9 only; the key codes of the digits are consecutive.
constexpr int Digit(int d) {
    return VirtualKey::Digit0 + d;
}

// For the volume digits the argument is the digit itself, except 0, which carries 10: key 3 gives
// three tenths and key 0 full volume.
constexpr KeyBinding MainKeys[] = {
    {Letter('Z'), KeyAction::StripButton, 0, KioskRule::Never},
    {Letter('X'), KeyAction::StripButton, 1, KioskRule::Never},
    {Letter('C'), KeyAction::StripButton, 2, KioskRule::Never},
    {Letter('V'), KeyAction::StripButton, 3, KioskRule::Never},
    {Letter('B'), KeyAction::StripButton, 4, KioskRule::Never},
    {Letter('E'), KeyAction::StripButton, 5, KioskRule::DoubleClickNot2},
    {Letter('S'), KeyAction::RepeatMode, 0, KioskRule::Never},
    {Letter('A'), KeyAction::RepeatMode, 1, KioskRule::Never},
    {Letter('D'), KeyAction::RepeatMode, 2, KioskRule::Never},
    {Letter('M'), KeyAction::Mute, 0, KioskRule::AllowVolume},
    {Digit(1), KeyAction::VolumeTenths, 1, KioskRule::AllowVolume},
    {Digit(2), KeyAction::VolumeTenths, 2, KioskRule::AllowVolume},
    {Digit(3), KeyAction::VolumeTenths, 3, KioskRule::AllowVolume},
    {Digit(4), KeyAction::VolumeTenths, 4, KioskRule::AllowVolume},
    {Digit(5), KeyAction::VolumeTenths, 5, KioskRule::AllowVolume},
    {Digit(6), KeyAction::VolumeTenths, 6, KioskRule::AllowVolume},
    {Digit(7), KeyAction::VolumeTenths, 7, KioskRule::AllowVolume},
    {Digit(8), KeyAction::VolumeTenths, 8, KioskRule::AllowVolume},
    {Digit(9), KeyAction::VolumeTenths, 9, KioskRule::AllowVolume},
    {Digit(0), KeyAction::VolumeTenths, 10, KioskRule::AllowVolume},
    {Letter('G'), KeyAction::PlaylistMenu, 8, KioskRule::Always},
    {Letter('R'), KeyAction::PlaylistMenu, 7, KioskRule::Always},
    {Letter('U'), KeyAction::PlaylistMenu, 4, KioskRule::Always},
    {Letter('P'), KeyAction::ShowHistory, 0, KioskRule::Always},
};

constexpr KeyBinding ListKeys[] = {
    {VirtualKey::Delete, KeyAction::RemoveSongs, 0, KioskRule::Never},
    {Letter('F'), KeyAction::ToggleFading, 0, KioskRule::Never},
    {Letter('I'), KeyAction::PlaylistMenu, 0, KioskRule::DoubleClickSkip},
    {Letter('L'), KeyAction::PlaylistMenu, 1, KioskRule::DoubleClickNot2},
    {Letter('N'), KeyAction::PlaylistMenu, 2, KioskRule::Always},
};

} // namespace

std::span<const KeyBinding> MainWindowKeys() {
    return MainKeys;
}

// The span points at a table with static lifetime, so it and FindKey's result stay valid.
std::span<const KeyBinding> PlaylistKeys() {
    return ListKeys;
}

// A linear search where the first match wins, so a second row for the same key would never be
// reached.
const KeyBinding* FindKey(std::span<const KeyBinding> table, int key) {
    for (const KeyBinding& b : table)
        if (b.key == key) return &b;
    return nullptr;
}
