// The FFT unit: keeps the latest 1024 frames of the mix (while switched on) and turns them into
// 512 band magnitudes in 0..1 on request. The audio thread only copies samples in; the transform
// runs on the thread that asks for the spectrum.
#pragma once

#include <array>
#include <atomic>

struct kiss_fftr_state;

namespace velloria::sound {

class FftUnit {
public:
    static constexpr int Size = 1024;
    static constexpr int Bands = Size / 2;

    FftUnit();
    ~FftUnit();
    FftUnit(const FftUnit&) = delete;
    FftUnit& operator=(const FftUnit&) = delete;

    void setActive(bool active);
    bool active() const { return active_.load(std::memory_order_relaxed); }

    // Audio thread: takes the mono sum of the mixed frames while active.
    void feed(const float* stereo, int frames);

    // Any one thread: the spectrum of the latest Size samples (all zero while inactive).
    const float* compute();

private:
    std::atomic<bool> active_{false};
    std::array<std::atomic<float>, Size> history_{};
    std::atomic<unsigned> written_{0};
    std::array<float, Size> window_{};
    std::array<float, Bands> bands_{};
    kiss_fftr_state* fft_ = nullptr;
};

} // namespace velloria::sound
