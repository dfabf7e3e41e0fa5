// A song played as a module: tracker modules and MIDI songs. Both count their song in orders
// (for MIDI: equal slices of the song), can jump to an order, and loop or end.
#pragma once

#include "AudioSource.h"

#include <string>

namespace velloria::sound {

class MusicSource : public AudioSource {
public:
    virtual int numOrders() const = 0;
    virtual const std::string& name() const = 0;
    // Decode thread (through Voice::post):
    virtual void setOrder(int order) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual void restart() = 0;
    // Continues from this song position (in mix-rate frames).
    virtual void seekToFrame(std::int64_t frame) = 0;
};

} // namespace velloria::sound
