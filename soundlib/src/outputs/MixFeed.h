// What an output sees of the mixer. The PulseAudio and ALSA outputs live in libraries of their own,
// loaded after the engine; they reach the mixer only through this interface, never through
// symbols of the engine library.
#pragma once

#include <cstdint>

namespace velloria::sound {

class MixFeed {
public:
    virtual int mixRate() const = 0;

    // --- output thread ---
    // Whether any voice is attached (paused ones count).
    virtual bool hasVoices() const = 0;
    // Sleeps until a voice has been attached since `seen` was read from voiceChanges(), or wake()
    // is called. An output with nothing to play waits here instead of mixing silence.
    virtual std::uint32_t voiceChanges() const = 0;
    virtual void waitForVoices(std::uint32_t seen) const = 0;
    virtual void wake() = 0;
    // The manual clock decodes on the calling thread before each mix pass.
    virtual void fillVoicesNow() = 0;

    // --- audio thread ---
    // Writes `frames` interleaved stereo frames of the mix into out, clipped to -1..1.
    virtual void render(float* out, int frames) = 0;
    // Frames the mix can still run before a playing voice reaches the end of its song (as far as
    // the decoders have got); -1 when no end is in sight. A paced output wakes for it, so that
    // the end is reported when it is due.
    virtual std::int64_t framesToAnEnd() = 0;
    // Whether the frequency analysis is on: a paced output then mixes often enough that every
    // analysis sees new sound.
    virtual bool analysisActive() const = 0;
    // Frames the output holds that have been mixed but not yet heard.
    virtual void setLatencyFrames(std::int64_t frames) = 0;

protected:
    ~MixFeed() = default;
};

} // namespace velloria::sound
