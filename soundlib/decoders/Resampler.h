// Converts decoded audio of any sample format, layout and rate into interleaved stereo float at the
// mix rate (libswresample), keeping the converted frames that did not fit the caller's buffer.
#pragma once

#include <cstdint>
#include <vector>

extern "C" {
#include <libavutil/channel_layout.h>
#include <libavutil/samplefmt.h>
}

struct SwrContext;

namespace velloria::sound {

class Resampler {
public:
    Resampler(const AVChannelLayout& layout, AVSampleFormat format, int inRate, int outRate);
    ~Resampler();
    Resampler(const Resampler&) = delete;
    Resampler& operator=(const Resampler&) = delete;

    bool valid() const { return swr_ != nullptr; }
    // Converts `frames` input frames (planes as FFmpeg lays them out) and queues the result.
    void push(const std::uint8_t* const* planes, int frames);
    // Drains what the filter still holds (at the end of the song).
    void flush();
    // Forgets everything queued and restarts the filter (after a seek).
    void reset();
    // The decoder's output changed its layout or sample format mid-song: what the filter holds is
    // drained and stays queued, and what comes next is converted from the new input.
    void changeInput(const AVChannelLayout& layout, AVSampleFormat format);
    int inputChannels() const { return layout_.nb_channels; }
    AVSampleFormat inputFormat() const { return format_; }
    // Moves up to maxFrames queued frames into out; returns how many.
    int pull(float* out, int maxFrames);
    int queued() const { return static_cast<int>(queue_.size() / 2 - queueStart_); }

private:
    void setLayout(const AVChannelLayout& layout);
    void create();

    AVChannelLayout layout_{};
    AVSampleFormat format_;
    int inRate_;
    int outRate_;
    SwrContext* swr_ = nullptr;
    std::vector<float> queue_;
    std::size_t queueStart_ = 0; // in frames
};

} // namespace velloria::sound
