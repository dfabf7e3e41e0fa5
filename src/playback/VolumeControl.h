// The output volume: the Volume setting, the level of what plays, the volume bar, the menu checks
// and the volume label's tool tip.
#pragma once

class Player;

class VolumeControl {
public:
    explicit VolumeControl(Player& player) : p_(player) {}

    // Sets the current song's level to `level` (0..255), unless a fade is running; with
    // `updateState` also the Volume setting, the volume bar's knob and the menu checks.
    void SetVolume(int level, bool updateState);
    // The level of the current song, and of the previous one while a crossfade blends it out.
    void SetSongLevel(int level);
    void SetPreviousSongLevel(int level);

    // The control menu's volume items (mCVolume): 0 up, 1 down, 3 mute, 4..13 10 %..100 %.
    void VolumeMenuClick(int index);
    // The tray menu's volume items (mIVolume): 0 mute, 1..10 10 %..100 %.
    void TrayVolumeClick(int index);
    // A left-button press or drag at `x` pixels on the volume bar.
    void VolumeBarMouse(int x);
    // The level of the k-th tenth (k = 0..10): k x 25.5 rounded, halves to even.
    static int TenthLevel(int k);

    int VolumeStep = 0;     // the volume menu item with the check mark (Volume / 25.5 rounded)
    int VolumeBarTicks = 0; // clock ticks left before the volume bar hides
    static constexpr int KnobWidth = 3;
    static constexpr int BarTicks = 5;

private:
    void ShowChange(int level);

    Player& p_;
};
