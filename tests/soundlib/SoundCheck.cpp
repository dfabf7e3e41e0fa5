/*
 * Makes temporary folders, hands out the engine and measures recorded sound. The two readers load
 * a whole file and keep the left channel as floats in a Sound, which the measuring functions take
 * together with times in seconds. Levels and phase go through span(), which turns seconds into
 * sample indexes, and correlate(), which compares the samples with one frequency. The searches for
 * silence and for the edges of a sound walk the samples directly.
 */
#include "SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace soundcheck {

TempDir::TempDir() {
    // mkdtemp replaces the X's in this string itself, so afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "velloria-sound-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
}

velloria::SoundLibrary& engine() {
    // Asked for once; a refusal is kept as null, so later calls throw too.
    static velloria::SoundLibrary* library = velloria_sound_library(VelloriaSoundInterfaceLevel);
    if (!library) throw std::runtime_error("the engine refused the interface level");
    return *library;
}

namespace {

std::vector<unsigned char> readAll(const std::string& path) {
    // A file that cannot be opened reads as empty: readWav then throws, while readRaw returns a
    // Sound without samples.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::uint32_t le32(const unsigned char* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (std::uint32_t(at[3]) << 24);
}

Sound leftChannel(const unsigned char* data, std::size_t bytes, int rate) {
    Sound sound;
    sound.rate = rate;
    // A stereo frame is 4 bytes with the left sample in the first two. An incomplete last frame is
    // dropped: 10 bytes give 2 samples.
    for (std::size_t i = 0; i + 4 <= bytes; i += 4)
        sound.samples.push_back(static_cast<std::int16_t>(data[i] | (data[i + 1] << 8)) / 32768.0f);
    return sound;
}

// Both ends are cut to the samples there are, but not put in order, so callers must expect last <=
// first. At 44100 Hz, 0.5 to 1.0 s gives 22050 to 44100.
std::pair<std::size_t, std::size_t> span(const Sound& sound, double from, double to) {
    const auto size = sound.samples.size();
    auto first = static_cast<std::size_t>(std::max(0.0, from * sound.rate));
    auto last = static_cast<std::size_t>(std::max(0.0, to * sound.rate));
    return {std::min(first, size), std::min(last, size)};
}

} // namespace

Sound readWav(const std::string& path) {
    const auto data = readAll(path);
    // The fixed offsets below need the plain 44-byte header, with the sample data right behind it.
    if (data.size() < 44 || std::string(data.begin(), data.begin() + 4) != "RIFF")
        throw std::runtime_error("not a WAV file: " + path);
    const int rate = static_cast<int>(le32(&data[24]));
    const std::uint32_t bytes = le32(&data[40]);
    // The header may announce more data than the file holds; the smaller size counts.
    return leftChannel(data.data() + 44, std::min<std::size_t>(bytes, data.size() - 44), rate);
}

Sound readRaw(const std::string& path, int rate) {
    const auto data = readAll(path);
    return leftChannel(data.data(), data.size(), rate);
}

double rms(const Sound& sound, double fromSecond, double toSecond) {
    const auto [first, last] = span(sound, fromSecond, toSecond);
    if (last <= first) return 0;
    double sum = 0;
    for (auto i = first; i < last; ++i)
        sum += double(sound.samples[i]) * sound.samples[i];
    return std::sqrt(sum / double(last - first));
}

// Averages the samples multiplied by a cosine and a sine. The square of a sine averages to one
// half, so the factor 2 gives back the amplitude. Time counts from the first sample of the span,
// which makes the phase relative to it. Spans of whole periods measure best; an empty one gives
// zeros.
static std::pair<double, double> correlate(const Sound& sound, double from, double to, double frequency) {
    const auto [first, last] = span(sound, from, to);
    double re = 0, im = 0;
    for (auto i = first; i < last; ++i) {
        const double t = double(i - first) / sound.rate;
        re += sound.samples[i] * std::cos(2 * std::numbers::pi * frequency * t);
        im += sound.samples[i] * std::sin(2 * std::numbers::pi * frequency * t);
    }
    const double n = last > first ? double(last - first) : 1;
    return {2 * re / n, 2 * im / n};
}

double toneLevel(const Sound& sound, double fromSecond, double toSecond, double frequency) {
    const auto [re, im] = correlate(sound, fromSecond, toSecond, frequency);
    // Combining both parts makes the level independent of where in its period the tone starts.
    return std::hypot(re, im);
}

double typicalToneLevel(const Sound& sound, double fromSecond, double toSecond, double frequency) {
    std::vector<double> levels;
    for (double at = fromSecond; at + 0.05 <= toSecond; at += 0.05)
        levels.push_back(toneLevel(sound, at, at + 0.05, frequency));
    if (levels.empty()) return 0;
    // Only the middle element has to be in place. With 4 levels this takes index 2, the upper of
    // the two middle ones.
    std::nth_element(levels.begin(), levels.begin() + levels.size() / 2, levels.end());
    return levels[levels.size() / 2];
}

double tonePhase(const Sound& sound, double fromSecond, double toSecond, double frequency) {
    // For sin(w t + p): the sine part correlates to cos(p), the cosine part to sin(p).
    const auto [re, im] = correlate(sound, fromSecond, toSecond, frequency);
    return std::atan2(re, im);
}

double longestSilence(const Sound& sound, double fromSecond, double toSecond) {
    std::size_t longest = 0, run = 0;
    const auto first = static_cast<std::size_t>(std::max(0.0, fromSecond) * sound.rate);
    const auto last = std::min(sound.samples.size(), static_cast<std::size_t>(toSecond * sound.rate));
    for (std::size_t i = first; i < last; ++i) {
        // In 16-bit samples this counts values from -32 to 32 as silent.
        run = std::abs(sound.samples[i]) < 0.001 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return static_cast<double>(longest) / sound.rate;
}

double firstSound(const Sound& sound, double threshold) {
    for (std::size_t i = 0; i < sound.samples.size(); ++i)
        if (std::abs(sound.samples[i]) > threshold) return double(i) / sound.rate;
    return -1;
}

double lastSound(const Sound& sound, double threshold) {
    // The test comes before the decrement, so the unsigned index ends at sample 0 and an empty
    // sound skips the loop.
    for (std::size_t i = sound.samples.size(); i-- > 0;)
        if (std::abs(sound.samples[i]) > threshold) return double(i) / sound.rate;
    return -1;
}

std::vector<SoundSpan> soundSpans(const Sound& sound, double gap, double threshold) {
    std::vector<SoundSpan> spans;
    for (std::size_t i = 0; i < sound.samples.size(); ++i) {
        if (std::abs(sound.samples[i]) <= threshold) continue;
        const double at = double(i) / sound.rate;
        // The gap is measured from the last loud sample, so the zero crossings of a tone do not
        // split it. With a gap of 0.2, sound until 1.5 s and again from 1.8 s gives two spans.
        if (spans.empty() || at - spans.back().to >= gap)
            spans.push_back({at, at});
        else
            spans.back().to = at;
    }
    return spans;
}

} // namespace soundcheck
