// A CD audio track read digitally (from a drive or a CUE/BIN image) and converted to the mix rate.
// After the track it stops, loops it, or goes on with the next track, as the play mode says. Its
// reader lives in the CD decoder library.
#pragma once

#include "AudioSource.h"

namespace velloria::sound {

class CdSource : public AudioSource {
public:
    // Play modes, as FSOUND_CD_SetPlayMode receives them.
    enum PlayMode { Continuous = 0, Once = 1, Looped = 2, Random = 3 };

    // Decode thread (through Voice::post):
    virtual void seek(int milliseconds) = 0;
    virtual void setPlayMode(int mode) = 0;
};

} // namespace velloria::sound
