// A CD audio track read with cdio-paranoia (from a drive or a CUE/BIN image) and converted to the
// mix rate.
#pragma once

#include "../Resampler.h"
#include "CdDrives.h"
#include "CdSource.h"

#include <memory>
#include <random>
#include <string>

typedef struct _CdIo CdIo_t;
typedef struct cdrom_drive_s cdrom_drive_t;
typedef struct cdrom_paranoia_s cdrom_paranoia_t;

namespace velloria::sound {

class ParanoiaCdSource : public CdSource {
public:
    // `disc` is the table of contents of the disc in `device`. Null when the track is not an audio
    // track or the drive cannot be read.
    static std::unique_ptr<ParanoiaCdSource> open(const std::string& device, const CdDisc& disc, int track,
                                                  int mixRate);
    ~ParanoiaCdSource() override;

    void seek(int milliseconds) override;
    void setPlayMode(int mode) override { mode_ = mode; }

    int render(float* out, int maxFrames, RenderInfo& info) override;

private:
    ParanoiaCdSource() = default;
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
