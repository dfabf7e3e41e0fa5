// The output volume, fades and crossfades.
#pragma once

#include <QString>

class Player;

class VolumeControl {
public:
    explicit VolumeControl(Player& player) : p_(player) {}

    // Sets the volume of what plays to `volume` (0..255); with `apply` also the Volume setting and its
    // display.
    void SetVolume(int volume, bool apply);

    // The control menu's volume items (mCVolume): 0 up, 1 down, 3 mute, 4..13 10 %..100 %.
    void VolumeMenuClick(int index);
    // The tray menu's volume items (mIVolume): 0 mute, 1..10 10 %..100 %.
    void TrayVolumeClick(int index);
    // The level of k tenths: round(k × 25.5), halves to the even neighbour.
    static int TenthLevel(int k);

    // Clock ticks for which the volume bar ePic(2) stays visible; every volume change made with the
    // mouse, the keys or the volume menus sets it to 5.
    int VolumeBarTicks = 0;

private:
    Player& p_;
};
