// A block of decoded audio as it travels from a decoder to the mixer: stereo float frames at the
// mix rate, tagged with the reposition epoch it was decoded in and where it sits in its song.
#pragma once

#include <cstdint>

namespace velloria::sound {

constexpr int BlockFrames = 1024;

struct AudioBlock {
    std::uint32_t epoch = 0;     // reposition epoch of the voice when the block was decoded
    int frames = 0;              // frames held in samples
    std::int64_t startFrame = 0; // song position of the first frame, in mix-rate frames
    int tag = 0;                 // order (modules), slice (MIDI) or track (CD) at the first frame
    bool end = false;            // the song ends after these frames
    float samples[BlockFrames * 2];
};

} // namespace velloria::sound
