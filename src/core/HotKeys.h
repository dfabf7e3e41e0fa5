// The system-wide Ctrl+Alt play keys: registering them while the GlobalPlayKeys setting is on, and
// turning a pressed key into a command (in kiosk mode by the kiosk column).
#pragma once

#include "core/KioskRule.h"

#include <array>

class Player;

class HotKeys {
public:
    explicit HotKeys(Player& player) : p_(player) {}

    struct Key {
        char name;      // the letter, or '+' / '-' for the number-pad keys
        int virtualKey; // Windows virtual-key code
        int command;    // the command it sends
        KioskRule kiosk;
        int Id() const { return IdBase + virtualKey; }
    };
    static constexpr int IdBase = 0xBF00;
    // The eleven keys, in the order they are registered.
    static const std::array<Key, 11> Keys;

    // With GlobalPlayKeys on registers the eleven keys; with it off lets events run once and
    // unregisters them. Where the display has no global keys, says so once on the status line.
    void SetGlobalKeys();
    // The command of a pressed key by its id, after the kiosk column; 0 when it sends none.
    int CommandForKey(int id) const;

    bool UnavailableShown = false; // the "no global keys on this display" note was shown

private:
    Player& p_;
};
