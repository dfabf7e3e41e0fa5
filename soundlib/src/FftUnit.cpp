/*
 * Holds mono samples in a ring and turns them into a windowed magnitude spectrum with kiss_fftr.
 * feed() stores its samples before publishing the new count, and compute() reads that count before
 * the samples. No lock joins the two, so a feed during compute() can mix in newer samples.
 */
#include "FftUnit.h"

#include <algorithm>
#include <cmath>
#include <kiss_fftr.h>
#include <numbers>
#include <vector>

namespace velloria::sound {

FftUnit::FftUnit() : fft_(kiss_fftr_alloc(Size, 0, nullptr, nullptr)) {
    for (int i = 0; i < Size; ++i)
        window_[i] = 0.5f - 0.5f * std::cos(2 * std::numbers::pi_v<float> * i / (Size - 1)); // Hann
}

FftUnit::~FftUnit() {
    kiss_fftr_free(fft_);
}

void FftUnit::setActive(bool active) {
    if (!active) {
        for (auto& sample : history_)
            sample.store(0, std::memory_order_relaxed);
    }
    active_.store(active, std::memory_order_relaxed);
}

void FftUnit::feed(const float* stereo, int frames) {
    if (!active()) return;
    unsigned at = written_.load(std::memory_order_relaxed);
    for (int i = 0; i < frames; ++i, ++at)
        history_[at % Size].store(0.5f * (stereo[2 * i] + stereo[2 * i + 1]), std::memory_order_relaxed);
    written_.store(at, std::memory_order_release);
}

const float* FftUnit::compute() {
    if (!active()) {
        bands_.fill(0);
        return bands_.data();
    }
    std::array<float, Size> input;
    const unsigned end = written_.load(std::memory_order_acquire);
    // The slot due to be written next holds the oldest sample: with end at 1030, reading runs from
    // slot 6 round to slot 5.
    for (int i = 0; i < Size; ++i)
        input[i] = history_[(end + i) % Size].load(std::memory_order_relaxed) * window_[i];
    std::vector<kiss_fft_cpx> out(Size / 2 + 1);
    kiss_fftr(fft_, input.data(), out.data());
    // A full-scale sine gives 1 in its band: the Hann window halves the amplitude sum.
    const float scale = 4.0f / Size;
    // A full-scale sine sums to 1024 / 2 / 2 = 256, and 256 * 4 / 1024 = 1.
    for (int k = 0; k < Bands; ++k)
        bands_[k] = std::min(1.0f, std::hypot(out[k].r, out[k].i) * scale);
    return bands_.data();
}

} // namespace velloria::sound
