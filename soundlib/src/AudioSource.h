// A decoder of one song (stream, module, MIDI song or CD track) producing stereo float frames at the
// mix rate. Used by one thread at a time: the voice's decode thread, or the caller of the manual
// clock.
#pragma once

#include <cstdint>

namespace velloria::sound {

struct RenderInfo {
    std::int64_t startFrame = 0; // song position of the first frame rendered, in mix-rate frames
    int tag = 0;                 // order, slice or track at that frame
    bool end = false;            // nothing follows the frames rendered by this call
};

class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Renders at most maxFrames interleaved stereo frames into out. Returns the number written;
    // sets info.end when the song is over (the call may then return fewer frames, or none).
    virtual int render(float* out, int maxFrames, RenderInfo& info) = 0;
};

} // namespace velloria::sound
