// ALSA output: a PCM device fed from an audio thread of our own. The device is opened on a helper
// thread so that a plugin waiting for an absent server cannot hang the caller; writes never block
// for long, so stopping is always quick.
#pragma once

#include "outputs/AudioOutput.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

struct _snd_pcm;

namespace velloria::sound {

class AlsaOutput : public AudioOutput {
public:
    explicit AlsaOutput(std::string device) : device_(device.empty() ? "default" : std::move(device)) {}
    ~AlsaOutput() override;

    bool start(MixFeed& mixer, int bufferMs) override;
    void stop() override;

    // Playback PCM names from the ALSA configuration, "default" first.
    static std::vector<OutputDevice> devices();

private:
    void run();

    std::string device_;
    MixFeed* mixer_ = nullptr;
    _snd_pcm* pcm_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
};

} // namespace velloria::sound
