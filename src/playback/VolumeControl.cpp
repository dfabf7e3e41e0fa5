#include "playback/VolumeControl.h"

#include "core/Player.h"

#include <cmath>

void VolumeControl::SetVolume(int volume, bool apply) {
    if (apply) p_.settings.Volume = volume;
}

int VolumeControl::TenthLevel(int k) {
    return static_cast<int>(std::nearbyint(k * 25.5));
}

void VolumeControl::VolumeMenuClick(int index) {
    if (p_.guards.Busy) return;
    int volume = p_.settings.Volume;
    if (index == 0)
        volume = std::min(volume + 10, 255);
    else if (index == 1)
        volume = std::max(volume - 10, 0);
    else if (index == 3)
        volume = 0;
    else if (index >= 4 && index <= 13)
        volume = TenthLevel(index - 3);
    else
        return;
    SetVolume(volume, true);
    VolumeBarTicks = 5;
}

void VolumeControl::TrayVolumeClick(int index) {
    if (p_.guards.Busy || index < 0 || index > 10) return;
    SetVolume(TenthLevel(index), true);
    if (!p_.startup.InTray) VolumeBarTicks = 5;
}
