#include "playback/VolumeControl.h"

#include "core/Player.h"

void VolumeControl::SetVolume(int volume, bool apply) {
    if (apply) p_.settings.Volume = volume;
}

void VolumeControl::VolumeMenuClick(int) {}
