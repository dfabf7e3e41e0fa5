// Where the mix goes. A started output pulls mix periods from the mixer on its own audio thread
// (real-time clock); the null output and the WAV writer can also be driven by the manual clock.
#pragma once

#include <string>
#include <vector>

namespace velloria::sound {

class MixFeed;

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Opens the device and starts playing the mix. False when the device cannot be used; then
    // nothing runs and stop() does nothing.
    virtual bool start(MixFeed& mixer, int bufferMs) = 0;
    virtual void stop() = 0;
    // A voice has just been attached to the mixer (UI thread). An output that paused its device
    // while nothing played resumes it here; the others wait on the mixer (MixFeed::waitForVoices).
    virtual void voiceAttached() {}
};

// The devices an output offers, the default first. Names are shown to the user; ids go back to
// the output (an empty id means the output's default device).
struct OutputDevice {
    std::string name;
    std::string id;
};

} // namespace velloria::sound
