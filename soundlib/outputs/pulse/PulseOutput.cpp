#include "PulseOutput.h"

#include "outputs/MixFeed.h"

#include <algorithm>
#include <chrono>
#include <pulse/pulseaudio.h>
#include <thread>

namespace velloria::sound {
namespace {

constexpr auto ConnectTimeout = std::chrono::seconds(3);
// Bytes per frame: stereo 32-bit float.
constexpr std::size_t FrameBytes = 8;
// How long past the moment the server reports the last sound as heard the stream keeps running
// before it is corked: the device's own delay is only an estimate, and the end of a song must not
// be left in the corked stream.
constexpr pa_usec_t CorkMarginUsec = 100000;

// Waits (unlocked) until `done` holds or the time is up; the main loop runs meanwhile.
template <typename Done> bool waitFor(pa_threaded_mainloop* loop, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + ConnectTimeout;
    for (;;) {
        pa_threaded_mainloop_lock(loop);
        const int state = done();
        pa_threaded_mainloop_unlock(loop);
        if (state != 0) return state > 0;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Starts a main loop and connects a context to the server; false (with everything released) when
// no server answers in time.
bool connect(pa_threaded_mainloop*& loop, pa_context*& context) {
    loop = pa_threaded_mainloop_new();
    if (!loop) return false;
    context = pa_context_new(pa_threaded_mainloop_get_api(loop), "Velloria");
    bool ok = context && pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
              pa_threaded_mainloop_start(loop) >= 0;
    ok = ok && waitFor(loop, [&] {
             const auto state = pa_context_get_state(context);
             if (state == PA_CONTEXT_READY) return 1;
             return PA_CONTEXT_IS_GOOD(state) ? 0 : -1;
         });
    if (ok) return true;
    if (context) {
        pa_threaded_mainloop_lock(loop);
        pa_context_disconnect(context);
        pa_context_unref(context);
        pa_threaded_mainloop_unlock(loop);
        context = nullptr;
    }
    pa_threaded_mainloop_stop(loop);
    pa_threaded_mainloop_free(loop);
    loop = nullptr;
    return false;
}

void disconnect(pa_threaded_mainloop*& loop, pa_context*& context) {
    if (!loop) return;
    pa_threaded_mainloop_lock(loop);
    pa_context_disconnect(context);
    pa_context_unref(context);
    pa_threaded_mainloop_unlock(loop);
    pa_threaded_mainloop_stop(loop);
    pa_threaded_mainloop_free(loop);
    loop = nullptr;
    context = nullptr;
}

bool finishOperation(pa_threaded_mainloop* loop, pa_operation* operation) {
    if (!operation) return false;
    const bool done =
        waitFor(loop, [&] { return pa_operation_get_state(operation) == PA_OPERATION_RUNNING ? 0 : 1; });
    pa_threaded_mainloop_lock(loop);
    if (!done) pa_operation_cancel(operation);
    pa_operation_unref(operation);
    pa_threaded_mainloop_unlock(loop);
    return done;
}

} // namespace

PulseOutput::~PulseOutput() {
    stop();
}

bool PulseOutput::start(MixFeed& mixer, int bufferMs) {
    if (!connect(loop_, context_)) return false;
    mixer_ = &mixer;
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32LE, static_cast<std::uint32_t>(mixer.mixRate()), 2};
    pa_buffer_attr attributes{};
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength =
        static_cast<std::uint32_t>(pa_usec_to_bytes(static_cast<pa_usec_t>(bufferMs) * 1000, &spec));
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(-1);

    pa_threaded_mainloop_lock(loop_);
    stream_ = pa_stream_new(context_, "Velloria", &spec, nullptr);
    stopping_ = false;
    // Nothing plays yet: the stream starts corked and the first voice attached starts it.
    corked_ = true;
    written_ = soundEnd_ = 0;
    bool ok = stream_ != nullptr;
    if (ok) {
        pa_stream_set_write_callback(stream_, &PulseOutput::onWrite, this);
        const auto flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_INTERPOLATE_TIMING |
                                           PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED);
        ok = pa_stream_connect_playback(stream_, sink_.empty() ? nullptr : sink_.c_str(), &attributes, flags,
                                        nullptr, nullptr) >= 0;
    }
    pa_threaded_mainloop_unlock(loop_);
    ok = ok && waitFor(loop_, [&] {
             const auto state = pa_stream_get_state(stream_);
             if (state == PA_STREAM_READY) return 1;
             return PA_STREAM_IS_GOOD(state) ? 0 : -1;
         });
    if (!ok) {
        stop();
        return false;
    }
    pa_threaded_mainloop_lock(loop_);
    pa_stream_set_state_callback(stream_, &PulseOutput::onState, this);
    pa_threaded_mainloop_unlock(loop_);
    return true;
}

void PulseOutput::onState(pa_stream* stream, void* self) {
    auto* output = static_cast<PulseOutput*>(self);
    const auto state = pa_stream_get_state(stream);
    if (output->stopping_ || output->fallback_ || PA_STREAM_IS_GOOD(state)) return;
    // No more write requests will come: mix on in real time, without sound.
    output->fallback_ = std::make_unique<PacedOutput>(std::make_unique<NullSink>(), false);
    output->fallback_->start(*output->mixer_, 0);
}

void PulseOutput::onWrite(pa_stream* stream, std::size_t bytes, void* self) {
    auto* output = static_cast<PulseOutput*>(self);
    // A voice attached before the pass, or detached during it, has sound in what is written.
    bool sounding = output->mixer_->hasVoices();
    while (bytes >= FrameBytes) {
        void* data = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream, &data, &size) < 0 || !data) return;
        const int frames = static_cast<int>(size / FrameBytes);
        const auto frameBytes = static_cast<std::size_t>(frames) * FrameBytes;
        output->mixer_->render(static_cast<float*>(data), frames);
        pa_stream_write(stream, data, frameBytes, nullptr, 0, PA_SEEK_RELATIVE);
        output->written_ += frameBytes;
        bytes -= std::min(bytes, frameBytes);
        if (frames == 0) break;
    }
    sounding = sounding || output->mixer_->hasVoices();
    pa_usec_t latency = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream, &latency, &negative) == 0 && !negative)
        output->mixer_->setLatencyFrames(static_cast<std::int64_t>(latency) * output->mixer_->mixRate() /
                                         1000000);
    if (sounding)
        output->soundEnd_ = output->written_;
    else
        output->corkOnceHeard(stream);
}

void PulseOutput::corkOnceHeard(pa_stream* stream) {
    if (corked_) return;
    // The stream's time is that of the sample being heard, in the same count of bytes as what was
    // written; until the server has reported it, the stream keeps running.
    pa_usec_t heard = 0;
    if (pa_stream_get_time(stream, &heard) < 0) return;
    if (heard < pa_bytes_to_usec(soundEnd_, pa_stream_get_sample_spec(stream)) + CorkMarginUsec) return;
    // Only silence is left: the server stops asking for more, and its sink may go idle.
    if (pa_operation* operation = pa_stream_cork(stream, 1, nullptr, nullptr)) {
        pa_operation_unref(operation);
        corked_ = true;
    }
}

void PulseOutput::voiceAttached() {
    if (!loop_) return;
    // Under the main loop's lock: a write pass that found no voice has corked the stream (and set
    // corked_) before this runs, or finds the voice attached and does not cork.
    pa_threaded_mainloop_lock(loop_);
    if (stream_ && corked_ && !fallback_) {
        // The silence still held in the stream is heard before the voice, as it would be had the
        // stream kept running: the voice starts no later than it would have then.
        if (pa_operation* operation = pa_stream_cork(stream_, 0, nullptr, nullptr))
            pa_operation_unref(operation);
        corked_ = false;
    }
    pa_threaded_mainloop_unlock(loop_);
}

void PulseOutput::stop() {
    if (!loop_) return;
    if (stream_) {
        pa_threaded_mainloop_lock(loop_);
        stopping_ = true;
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
        pa_threaded_mainloop_unlock(loop_);
    }
    disconnect(loop_, context_);
    if (fallback_) fallback_->stop();
    fallback_.reset();
    mixer_ = nullptr;
}

std::vector<OutputDevice> PulseOutput::devices() {
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    if (!connect(loop, context)) return {};
    struct Listing {
        std::string defaultSink;
        std::vector<OutputDevice> sinks;
    } listing;
    pa_threaded_mainloop_lock(loop);
    auto* serverInfo = pa_context_get_server_info(
        context,
        [](pa_context*, const pa_server_info* info, void* data) {
            if (info && info->default_sink_name)
                static_cast<Listing*>(data)->defaultSink = info->default_sink_name;
        },
        &listing);
    pa_threaded_mainloop_unlock(loop);
    finishOperation(loop, serverInfo);
    pa_threaded_mainloop_lock(loop);
    auto* sinkList = pa_context_get_sink_info_list(
        context,
        [](pa_context*, const pa_sink_info* info, int eol, void* data) {
            if (eol || !info) return;
            auto* found = static_cast<Listing*>(data);
            found->sinks.push_back(
                {info->description && *info->description ? info->description : info->name, info->name});
        },
        &listing);
    pa_threaded_mainloop_unlock(loop);
    finishOperation(loop, sinkList);
    disconnect(loop, context);
    // The default sink comes first and is addressed as "the default", so it follows the server.
    std::vector<OutputDevice> devices;
    for (const auto& sink : listing.sinks)
        if (sink.id == listing.defaultSink) devices.push_back({sink.name, ""});
    if (devices.empty()) devices.push_back({"Default sound device", ""});
    for (const auto& sink : listing.sinks)
        if (sink.id != listing.defaultSink) devices.push_back(sink);
    return devices;
}

} // namespace velloria::sound
