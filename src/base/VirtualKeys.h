// Key codes and modifier bits as the key handlers see them (the Windows virtual-key codes the
// player's key tables are written in). The window translates its key events into these.
#pragma once

namespace VirtualKey {
constexpr int Return = 13;
constexpr int Left = 37;
constexpr int Right = 39;
constexpr int Delete = 46;
constexpr int Digit0 = 48;    // the top-row digits 0..9 are 48..57
constexpr int A = 65;         // the letters A..Z are 65..90
constexpr int Numpad0 = 96;   // the number-pad digits 0..9 are 96..105
constexpr int Add = 107;      // number-pad +
constexpr int Subtract = 109; // number-pad -
constexpr int Letter(char c) {
    return A + (c - 'A');
}
} // namespace VirtualKey

// Modifier bits held with a key or a mouse event.
namespace KeyShift {
constexpr int Shift = 1;
constexpr int Ctrl = 2;
constexpr int Alt = 4;
} // namespace KeyShift

// Mouse buttons held or released.
namespace MouseButton {
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
} // namespace MouseButton
