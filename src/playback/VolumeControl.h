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

private:
    Player& p_;
};
