// The keys of the main window and of the playlist, the two "..." drop-down buttons and the
// window's focus loss. The main window sees every key before the focused control: a key pressed in
// the playlist runs the main window's handler first and then the playlist's.
#pragma once

#include <QChar>

class Player;
struct KeyBinding;

class KeyInput {
public:
    explicit KeyInput(Player& player) : p_(player) {}

    // Key down in the main window; true when the key is swallowed (the focused control never sees it).
    bool Form_KeyDown(int key, int shift);
    // A character typed in the main window: "+" and "-" change the volume.
    void Form_KeyPress(QChar character);
    // Key up in the main window.
    void Form_KeyUp(int key, int shift);
    // Key down in the playlist; true when swallowed.
    bool lPlayList_KeyDown(int key, int shift);
    // Key up in the playlist.
    void lPlayList_KeyUp(int key, int shift);

    // The main window lost the focus: both drop-down lists close.
    void Form_LostFocus();

private:
    bool Blocked() const; // busy or working
    void Run(const KeyBinding& binding);
    void PlaylistMenuItem(int index);

    Player& p_;
};
