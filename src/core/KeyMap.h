// The single-key tables of the main window and of the playlist: which key does what, in normal
// mode and in kiosk mode.
#pragma once

#include "core/KioskRule.h"

#include <span>

enum class KeyAction {
    StripButton,  // a control-strip button, argument 0..5
    RepeatMode,   // RepeatMode := argument, then ApplyRepeatMode
    Mute,         // volume bar shown, volume 0
    VolumeTenths, // volume bar shown, argument tenths of full volume (1..10)
    PlaylistMenu, // the Playlist menu item `argument`
    ShowHistory,  // the previous-songs drop-down shown and focused
    RemoveSongs,  // "Remove &song(s)"
    ToggleFading, // as the Options menu's "&Fading (f)"
};

struct KeyBinding {
    int key; // virtual-key code
    KeyAction action;
    int argument;
    KioskRule kiosk;
};

// Key up in the main window, without modifiers.
std::span<const KeyBinding> MainWindowKeys();
// Key up in the playlist, without modifiers.
std::span<const KeyBinding> PlaylistKeys();
// The binding of `key` in `table`, or null.
const KeyBinding* FindKey(std::span<const KeyBinding> table, int key);
