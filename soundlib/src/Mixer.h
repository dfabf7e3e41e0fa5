// Adds the voices together into the output mix. render() runs on the audio thread (or, with the
// manual clock, on the calling thread) and never locks or waits; attaching and detaching voices
// is done by the UI thread, which waits for a running mix pass to finish before a detached voice
// may go away.
#pragma once

#include "FftUnit.h"
#include "Voice.h"
#include "outputs/MixFeed.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace velloria::sound {

class Mixer final : public MixFeed {
public:
    static constexpr int MaxVoices = 32;

    explicit Mixer(int mixRate) : mixRate_(mixRate) {}

    int mixRate() const override { return mixRate_; }

    // --- UI thread ---
    bool attach(Voice* voice);
    void detach(Voice* voice);
    bool attached(const Voice* voice) const;
    // Whether any voice is attached (paused ones count).
    bool hasVoices() const override;

    // --- output thread ---
    // Sleeps until a voice has been attached since `seen` was read from voiceChanges(), or wake()
    // is called. An output with nothing to play waits here instead of mixing silence.
    std::uint32_t voiceChanges() const override { return voiceChanges_.load(std::memory_order_acquire); }
    void waitForVoices(std::uint32_t seen) const override {
        voiceChanges_.wait(seen, std::memory_order_acquire);
    }
    void wake() override;
    // The manual clock decodes on the calling thread before each mix pass.
    void fillVoicesNow() override;

    // --- audio thread ---
    // Writes `frames` interleaved stereo frames of the mix into out, clipped to -1..1.
    void render(float* out, int frames) override;
    std::int64_t framesToAnEnd() override;
    bool analysisActive() const override { return spectrum.active(); }
    // Frames the output holds that have been mixed but not yet heard.
    void setLatencyFrames(std::int64_t frames) override { latency_.store(frames, std::memory_order_relaxed); }

    // --- any thread ---
    std::int64_t mixedFrames() const { return mixed_.load(std::memory_order_acquire); }
    std::int64_t latencyFrames() const { return latency_.load(std::memory_order_relaxed); }
    HeardPosition heard(const Voice& voice) const { return voice.heard(mixedFrames(), latencyFrames()); }

    FftUnit spectrum;

private:
    // Marks the audio thread's use of the voices, which detach() waits out.
    void beginPass() { inPass_.store(true); }
    void endPass() {
        passes_.fetch_add(1);
        inPass_.store(false);
    }

    int mixRate_;
    std::array<std::atomic<Voice*>, MaxVoices> slots_{};
    std::atomic<bool> inPass_{false};
    std::atomic<std::uint64_t> passes_{0};
    std::atomic<std::int64_t> mixed_{0};
    std::atomic<std::int64_t> latency_{0};
    std::atomic<std::uint32_t> voiceChanges_{0};
};

} // namespace velloria::sound
