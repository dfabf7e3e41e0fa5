// A sound file played as a stream (WAV, MP2/MP3, Ogg Vorbis, WMA), converted to the mix rate. Its
// decoder lives in the stream decoder library; seeks are sample-accurate.
#pragma once

#include "AudioSource.h"

namespace velloria::sound {

class StreamSource : public AudioSource {
public:
    virtual int lengthMs() const = 0;
    // Decode thread: continue from this position.
    virtual void seek(int milliseconds) = 0;
};

} // namespace velloria::sound
