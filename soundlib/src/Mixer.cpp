/*
 * Sums the attached voices from a fixed table of atomic slots, which can change while a pass walks
 * it. render() and framesToAnEnd() mark their passes, and detach() clears the slot before waiting
 * for a running pass, so the voice may be destroyed once it returns.
 */
#include "Mixer.h"

#include <algorithm>
#include <thread>

namespace velloria::sound {

bool Mixer::attach(Voice* voice) {
    if (attached(voice)) return true;
    for (auto& slot : slots_) {
        // A failed exchange overwrites expected, so it is set afresh for each slot.
        Voice* expected = nullptr;
        if (slot.compare_exchange_strong(expected, voice)) {
            wake();
            return true;
        }
    }
    return false;
}

bool Mixer::hasVoices() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const auto& slot) { return slot.load() != nullptr; });
}

void Mixer::wake() {
    voiceChanges_.fetch_add(1, std::memory_order_release);
    voiceChanges_.notify_all();
}

void Mixer::detach(Voice* voice) {
    bool found = false;
    for (auto& slot : slots_) {
        Voice* expected = voice;
        if (slot.compare_exchange_strong(expected, nullptr)) found = true;
    }
    if (!found) return;
    // A pass that started before the slot was cleared may still be using the voice.
    const auto passes = passes_.load();
    // A changed count also ends the wait: if it goes from 41 to 42 and another pass has begun,
    // that pass started after the slot was cleared.
    while (inPass_.load() && passes_.load() == passes)
        std::this_thread::yield();
}

bool Mixer::attached(const Voice* voice) const {
    return std::any_of(slots_.begin(), slots_.end(),
                       [voice](const auto& slot) { return slot.load() == voice; });
}

void Mixer::fillVoicesNow() {
    for (auto& slot : slots_)
        if (Voice* voice = slot.load()) voice->fillNow();
}

void Mixer::render(float* out, int frames) {
    beginPass();
    std::fill(out, out + 2 * frames, 0.0f);
    const auto outputFrame = mixed_.load(std::memory_order_relaxed);
    for (auto& slot : slots_)
        if (Voice* voice = slot.load()) voice->mixInto(out, frames, outputFrame);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    spectrum.feed(out, frames);
    mixed_.store(outputFrame + frames, std::memory_order_release);
    endPass();
}

std::int64_t Mixer::framesToAnEnd() {
    beginPass();
    std::int64_t nearest = -1;
    for (auto& slot : slots_) {
        if (Voice* voice = slot.load()) {
            const auto frames = voice->framesToEnd();
            // A negative value means no known end and is skipped: 500, -1 and 200 give 200.
            if (frames >= 0 && (nearest < 0 || frames < nearest)) nearest = frames;
        }
    }
    endPass();
    return nearest;
}

} // namespace velloria::sound
