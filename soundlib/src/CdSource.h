// A CD audio track read digitally with cdio-paranoia (from a drive or a CUE/BIN image) and
// converted to the mix rate. After the track it stops, loops it, or goes on with the next track,
// as the play mode says.
#pragma once

#include "AudioSource.h"
#include "CdDrives.h"
#include "Resampler.h"

#include <memory>
#include <random>
#include <string>

typedef struct _CdIo CdIo_t;
typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct cdrom_paranoia_s cdrom_paranoia_t;

namespace velloria::sound {

class CdSource : public AudioSource {
public:
    // Play modes, as FSOUND_CD_SetPlayMode receives them.
    enum PlayMode { Continuous = 0, Once = 1, Looped = 2, Random = 3 };

    // Null when the drive has no disc or the track is not an audio track.
    static std::unique_ptr<CdSource> open(const std::string& device, int track, int mixRate);
    ~CdSource() override;

    // Decode thread (through Voice::post):
    void seek(int milliseconds);
    void setPlayMode(int mode) { mode_ = mode; }

    int render(float* out, int maxFrames, RenderInfo& info) override;

private:
    CdSource() = default;
    void startTrack(const CdTrack& track, int sectorOffset);
    const CdTrack* followingTrack();

    CdIo_t* cdio_ = nullptr;
    cdrom_drive_t* drive_ = nullptr;
    cdrom_paranoia_t* paranoia_ = nullptr;
    CdDisc disc_;
    const CdTrack* track_ = nullptr;
    int nextSector_ = 0;
    int mixRate_ = 0;
    int mode_ = Continuous;
    bool ended_ = false;
    std::int64_t position_ = 0; // frames into the track
    std::unique_ptr<Resampler> resampler_;
    std::minstd_rand random_{std::random_device{}()};
};

} // namespace velloria::sound
