// PulseAudio output (also PipeWire's PulseAudio server), through the asynchronous API with a
// threaded main loop. The main loop's thread is the audio thread: it mixes when the server asks
// for data. Connecting never spawns a server and gives up after a few seconds. When the server
// drops the stream later (it quit or restarted), the mix goes on in real time without sound.
// While no voice is attached the stream is corked, once what it held has been heard: the server
// then asks for nothing and the thread sleeps; attaching a voice uncorks it.
#pragma once

#include "outputs/AudioOutput.h"
#include "outputs/PacedOutput.h"

#include <cstdint>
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
    void voiceAttached() override;

    // The server's sinks, the default first; empty when no server answers.
    static std::vector<OutputDevice> devices();

private:
    static void onWrite(pa_stream* stream, std::size_t bytes, void* self);
    static void onState(pa_stream* stream, void* self);
    // Main loop thread, after a pass that mixed no voice: corks the stream once everything with
    // sound in it has been heard.
    void corkOnceHeard(pa_stream* stream);

    std::string sink_;
    MixFeed* mixer_ = nullptr;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool stopping_ = false;                 // guarded by the main loop's lock
    bool corked_ = false;                   // guarded by the main loop's lock
    std::uint64_t written_ = 0;             // bytes written to the stream (main loop thread)
    std::uint64_t soundEnd_ = 0;            // written_ after the last pass that mixed a voice
    std::unique_ptr<PacedOutput> fallback_; // runs the mix once the server has gone
};

} // namespace velloria::sound
