// The CD drives the engine offers, each under a letter from D on: libcdio's drives, or the devices
// and CUE images listed in VELLORIA_CD_DEVICES (colon-separated). Also reads a disc's table of
// contents.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velloria::sound {

struct CdDrive {
    char letter;
    std::string device; // a device node, or a .cue image
};

struct CdTrack {
    int number;
    bool audio;
    int firstSector; // logical sector number
    int sectors;
};

struct CdDisc {
    std::vector<CdTrack> tracks;
    const CdTrack* track(int number) const;
    bool hasAudio() const;
};

namespace cd {

std::vector<CdDrive> findDrives();
// True when the device is a CUE image rather than a device node.
bool isImage(const std::string& device);
// The disc in the drive, or nothing when there is none (or it cannot be read).
std::optional<CdDisc> readDisc(const std::string& device);

constexpr int SectorsPerSecond = 75;
constexpr int FramesPerSector = 588; // 2352 bytes of 16-bit stereo at 44100 Hz

} // namespace cd
} // namespace velloria::sound
