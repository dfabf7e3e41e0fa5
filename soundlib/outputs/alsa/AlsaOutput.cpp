/*
 * Plays the mix on an ALSA device. Starting opens the device on a detached helper with a time
 * limit, then launches the audio thread, which pulls 10 ms blocks from the mixer, writes them
 * without blocking and reports the latency back. If the device fails for good, that thread goes on
 * mixing at real-time pace. Stopping joins the thread before the device is closed, because the
 * loop uses both device and mixer without a lock.
 */
#include "AlsaOutput.h"

#include "outputs/MixFeed.h"

#include <algorithm>
#include <alsa/asoundlib.h>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace velloria::sound {
namespace {

constexpr auto OpenTimeout = std::chrono::seconds(3);

// The result of an open attempt, shared with the helper thread: if the caller stopped waiting,
// the helper closes what it opened late.
struct OpenAttempt {
    std::promise<snd_pcm_t*> result;
    std::atomic<bool> abandoned{false};
};

snd_pcm_t* openDevice(const std::string& device, int rate, int bufferMs) {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, device.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
    // The 1 allows ALSA to resample; the latency is in microseconds, so 50 ms is passed as 50000.
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_FLOAT_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2,
                           static_cast<unsigned>(rate), 1, static_cast<unsigned>(bufferMs) * 1000) < 0) {
        snd_pcm_close(pcm);
        return nullptr;
    }
    return pcm;
}

} // namespace

AlsaOutput::~AlsaOutput() {
    stop();
}

bool AlsaOutput::start(MixFeed& mixer, int bufferMs) {
    auto attempt = std::make_shared<OpenAttempt>();
    auto future = attempt->result.get_future();
    std::thread([attempt, device = device_, rate = mixer.mixRate(), bufferMs] {
        snd_pcm_t* pcm = openDevice(device, rate, bufferMs);
        // Both sides exchange the flag, and whoever comes second sees true. Here true means the
        // caller has given up, so the late device is closed.
        if (attempt->abandoned.exchange(true) && pcm) {
            snd_pcm_close(pcm);
            pcm = nullptr;
        }
        attempt->result.set_value(pcm);
    }).detach();
    // On a timeout, true from the exchange means the helper has already finished opening; get()
    // then waits only for set_value and the device is still used.
    if (future.wait_for(OpenTimeout) != std::future_status::ready && !attempt->abandoned.exchange(true))
        return false;
    pcm_ = future.get();
    if (!pcm_) return false;
    mixer_ = &mixer;
    stopping_ = false;
    thread_ = std::thread([this] { run(); });
    return true;
}

void AlsaOutput::run() {
    // Ten milliseconds of frames: 480 at 48000 Hz.
    const int period = mixer_->mixRate() / 100;
    std::vector<float> buffer(2 * static_cast<std::size_t>(period));
    std::vector<float> pending; // mixed frames the device did not take yet
    std::size_t pendingAt = 0;
    bool lost = false; // the device failed for good: mix on in real time without it
    auto next = std::chrono::steady_clock::now();
    while (!stopping_) {
        if (lost) {
            mixer_->render(buffer.data(), period);
            next += std::chrono::milliseconds(10);
            std::this_thread::sleep_until(next);
            continue;
        }
        // Mixes again only when everything was taken, so a partial write loses no frames.
        if (pendingAt >= pending.size()) {
            mixer_->render(buffer.data(), period);
            pending.assign(buffer.begin(), buffer.end());
            pendingAt = 0;
        }
        const auto frames = static_cast<snd_pcm_uframes_t>((pending.size() - pendingAt) / 2);
        const auto written = snd_pcm_writei(pcm_, pending.data() + pendingAt, frames);
        if (written == -EAGAIN) {
            // The wait ends after 100 ms at most, so stopping_ is checked again soon.
            snd_pcm_wait(pcm_, 100);
        } else if (written < 0) {
            if (snd_pcm_recover(pcm_, static_cast<int>(written), 1) < 0) {
                lost = true;
                mixer_->setLatencyFrames(0);
                // Without this the schedule would still date from the thread's start, and the loop
                // would race to catch up.
                next = std::chrono::steady_clock::now();
            }
        } else {
            pendingAt += 2 * static_cast<std::size_t>(written);
        }
        snd_pcm_sframes_t delay = 0;
        // Frames left in pending are mixed but unheard, so they count too: 2400 in the device plus
        // 180 pending gives 2880.
        if (snd_pcm_delay(pcm_, &delay) == 0 && delay >= 0)
            mixer_->setLatencyFrames(delay + static_cast<std::int64_t>((pending.size() - pendingAt) / 2));
    }
}

void AlsaOutput::stop() {
    // Covers a failed start and a repeated stop.
    if (!pcm_) return;
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    snd_pcm_drop(pcm_);
    snd_pcm_close(pcm_);
    pcm_ = nullptr;
    mixer_ = nullptr;
}

std::vector<OutputDevice> AlsaOutput::devices() {
    std::vector<OutputDevice> devices{{"default", ""}};
    void** hints = nullptr;
    if (snd_device_name_hint(-1, "pcm", &hints) < 0) return devices;
    for (void** hint = hints; *hint; ++hint) {
        char* name = snd_device_name_get_hint(*hint, "NAME");
        char* direction = snd_device_name_get_hint(*hint, "IOID");
        // A missing IOID means the device works in both directions; "default" is already first in
        // the list.
        if (name && (!direction || std::string(direction) == "Output") && std::string(name) != "default")
            devices.push_back({name, name});
        free(name);
        free(direction);
    }
    snd_device_name_free_hint(hints);
    return devices;
}

} // namespace velloria::sound
