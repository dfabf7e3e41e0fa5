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

    // Clock ticks for which the volume bar ePic(2) stays visible; every volume change made with the
    // mouse, the keys or the volume menus sets it to 5.
    int VolumeBarTicks = 0;

private:
    Player& p_;
};
