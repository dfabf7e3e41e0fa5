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

private:
    Player& p_;
};
