// Helpers for the engine's tests: a temporary folder, the engine itself, and measurements of the
// sound it wrote (16-bit stereo WAV files or raw captures).
#pragma once

#include "velloria/SoundLibrary.h"

#include <string>
#include <vector>

namespace soundcheck {

// A fresh folder under $TMPDIR, removed with everything in it at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

velloria::SoundLibrary& engine();

// Mono (left channel) samples in -1..1 with their rate.
struct Sound {
    std::vector<float> samples;
    int rate = 0;
    double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

Sound readWav(const std::string& path);           // 16-bit PCM WAV, left channel
Sound readRaw(const std::string& path, int rate); // raw 16-bit little-endian stereo
double rms(const Sound& sound, double fromSecond, double toSecond);
// Amplitude of the component at `frequency` (Goertzel), as a sine amplitude in 0..1.
double toneLevel(const Sound& sound, double fromSecond, double toSecond, double frequency);
// The median of toneLevel over windows of 50 ms: not misled by a short dropout of a busy machine.
double typicalToneLevel(const Sound& sound, double fromSecond, double toSecond, double frequency);
// Phase in radians of the component at `frequency` over the span, measured from fromSecond.
double tonePhase(const Sound& sound, double fromSecond, double toSecond, double frequency);
// The longest run of silent samples in the span, in seconds (a tone is silent for one sample at
// most as it crosses zero).
double longestSilence(const Sound& sound, double fromSecond, double toSecond);
// First and last second at which the sound is louder than `threshold` (-1 when never).
double firstSound(const Sound& sound, double threshold = 0.05);
double lastSound(const Sound& sound, double threshold = 0.05);
// The stretches of sound, as first and last second louder than `threshold`, split where it is
// quiet for at least `gap` seconds.
struct SoundSpan {
    double from = 0;
    double to = 0;
};
std::vector<SoundSpan> soundSpans(const Sound& sound, double gap, double threshold = 0.05);

} // namespace soundcheck
