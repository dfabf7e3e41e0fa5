// PulseAudio output (also PipeWire's PulseAudio server), through the asynchronous API with a
// threaded main loop. The main loop's thread is the audio thread: it mixes when the server asks
// for data. Connecting never spawns a server and gives up after a few seconds. When the server
// drops the stream later (it quit or restarted), the mix goes on in real time without sound.
#pragma once

#include "outputs/AudioOutput.h"
#include "outputs/PacedOutput.h"

#include <memory>
#include <string>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;

namespace velloria::sound {

class PulseOutput : public AudioOutput {
public:
    explicit PulseOutput(std::string sink) : sink_(std::move(sink)) {}
    ~PulseOutput() override;

    bool start(MixFeed& mixer, int bufferMs) override;
    void stop() override;

    // The server's sinks, the default first; empty when no server answers.
    static std::vector<OutputDevice> devices();

private:
    static void onWrite(pa_stream* stream, std::size_t bytes, void* self);
    static void onState(pa_stream* stream, void* self);

    std::string sink_;
    MixFeed* mixer_ = nullptr;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool stopping_ = false;                 // guarded by the main loop's lock
    std::unique_ptr<PacedOutput> fallback_; // runs the mix once the server has gone
};

} // namespace velloria::sound
