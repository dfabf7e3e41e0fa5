#include "PacedOutput.h"

#include "MixFeed.h"

#include <algorithm>
#include <chrono>
#include <pthread.h>

namespace velloria::sound {
namespace {
// A mix pass covers at most 10 ms: a change of volume glides over one pass, so fades sound the
// same whatever the pace of the thread.
constexpr int PeriodsPerSecond = 100;
// The thread wakes as often as its sink asks and mixes the passes made due since its last wake;
// while the analyzer reads the mix, ten times a second, so that each of its drawings shows new sound.
constexpr int AnalyzerWakesPerSecond = 10;
} // namespace

PacedOutput::PacedOutput(std::unique_ptr<FrameSink> sink, bool manualClock)
    : sink_(std::move(sink)), manualClock_(manualClock) {}

PacedOutput::~PacedOutput() {
    stop();
}

bool PacedOutput::start(MixFeed& mixer, int) {
    if (!sink_->open(mixer.mixRate(), !manualClock_)) return false;
    mixer_ = &mixer;
    mixer.setLatencyFrames(0);
    buffer_.assign(2 * static_cast<std::size_t>(mixer.mixRate() / PeriodsPerSecond + 1), 0.0f);
    if (!manualClock_) {
        stopping_ = false;
        thread_ = std::thread([this] { run(); });
    }
    return true;
}

void PacedOutput::stop() {
    if (!mixer_) return;
    {
        std::lock_guard lock(sleepMutex_);
        stopping_ = true;
    }
    sleep_.notify_all();
    mixer_->wake();
    if (thread_.joinable()) thread_.join();
    sink_->close();
    mixer_ = nullptr;
}

void PacedOutput::run() {
    pthread_setname_np(pthread_self(), "velloria-mix");
    using Clock = std::chrono::steady_clock;
    const int rate = mixer_->mixRate();
    auto start = Clock::now();
    std::int64_t rendered = 0;
    while (!stopping_) {
        if (!sink_->keepsSilence()) {
            const auto seen = mixer_->voiceChanges();
            if (!mixer_->hasVoices()) {
                // Nothing plays: sleep until a voice comes, then count real time from there.
                if (!stopping_) mixer_->waitForVoices(seen);
                start = Clock::now();
                rendered = 0;
                continue;
            }
        }
        // Render whatever real time has made due since the start, in passes of at most 10 ms.
        const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);
        const std::int64_t due = elapsed.count() * rate / 1000000;
        while (rendered < due && !stopping_) {
            const int frames =
                static_cast<int>(std::min<std::int64_t>(due - rendered, rate / PeriodsPerSecond));
            mixer_->render(buffer_.data(), frames);
            sink_->write(buffer_.data(), frames);
            rendered += frames;
        }
        const int wakes = mixer_->analysisActive() ? AnalyzerWakesPerSecond : sink_->wakesPerSecond();
        std::int64_t wakeAt = rendered + rate / wakes;
        // A song that ends before then is mixed to its end (and reported) when that is due.
        if (const auto toEnd = mixer_->framesToAnEnd(); toEnd >= 0)
            wakeAt = std::min(wakeAt, rendered + std::max<std::int64_t>(toEnd, 1));
        const auto next = start + std::chrono::microseconds((wakeAt * 1000000 + rate - 1) / rate);
        std::unique_lock lock(sleepMutex_);
        sleep_.wait_until(lock, next, [this] { return stopping_.load(); });
    }
}

void PacedOutput::advance(std::int64_t frames) {
    if (!mixer_) return;
    const int period = mixer_->mixRate() / PeriodsPerSecond;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, period));
        mixer_->fillVoicesNow();
        mixer_->render(buffer_.data(), n);
        sink_->write(buffer_.data(), n);
        frames -= n;
    }
    sink_->flush();
}

} // namespace velloria::sound
