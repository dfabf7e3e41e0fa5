/*
 * Frames given to push go through libswresample and wait as stereo floats in queue_ until pull
 * copies them out; queueStart_ counts the frames at its front that were already handed over. The
 * constructor, changeInput and reset all build the context through create, which takes layout_,
 * format_ and the rates as they stand, so these must be set first. If that fails, swr_ stays null
 * and push does nothing.
 */
#include "Resampler.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <libswresample/swresample.h>
}

namespace velloria::sound {

Resampler::Resampler(const AVChannelLayout& layout, AVSampleFormat format, int inRate, int outRate)
    : format_(format), inRate_(inRate), outRate_(outRate) {
    setLayout(layout);
    create();
}

void Resampler::setLayout(const AVChannelLayout& layout) {
    av_channel_layout_uninit(&layout_);
    if (av_channel_layout_copy(&layout_, &layout) < 0) {
        layout_ = AVChannelLayout{};
        return;
    }
    if (layout_.order == AV_CHANNEL_ORDER_UNSPEC) {
        // Files that do not name their layout get the default one for their channel count.
        const int channels = layout_.nb_channels;
        // The uninit zeroes layout_, so the channel count has to be saved before it.
        av_channel_layout_uninit(&layout_);
        av_channel_layout_default(&layout_, channels);
    }
}

Resampler::~Resampler() {
    swr_free(&swr_);
    av_channel_layout_uninit(&layout_);
}

void Resampler::create() {
    swr_free(&swr_);
    if (layout_.nb_channels <= 0) return;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (swr_alloc_set_opts2(&swr_, &stereo, AV_SAMPLE_FMT_FLT, outRate_, &layout_, format_, inRate_, 0,
                            nullptr) < 0 ||
        swr_init(swr_) < 0)
        swr_free(&swr_);
}

void Resampler::push(const std::uint8_t* const* planes, int frames) {
    if (!swr_) return;
    const int room = swr_get_out_samples(swr_, frames);
    if (room <= 0) return;
    // Compact the queue before growing it.
    if (queueStart_ > 0) {
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(2 * queueStart_));
        queueStart_ = 0;
    }
    const std::size_t old = queue_.size();
    // The room is an upper bound: the queue grows by that much and is then cut to what was made.
    // With room for 1100 frames and 1088 made, 2176 floats stay; an error leaves the queue at its
    // old size.
    queue_.resize(old + 2 * static_cast<std::size_t>(room));
    auto* out = reinterpret_cast<std::uint8_t*>(queue_.data() + old);
    const int made = swr_convert(swr_, &out, room, const_cast<const std::uint8_t**>(planes), frames);
    queue_.resize(old + 2 * static_cast<std::size_t>(std::max(made, 0)));
}

void Resampler::flush() {
    push(nullptr, 0);
}

void Resampler::changeInput(const AVChannelLayout& layout, AVSampleFormat format) {
    // The old context has to be drained before create frees it. Frames already queued are in the
    // output format, so they stay usable.
    flush();
    setLayout(layout);
    format_ = format;
    create();
}

void Resampler::reset() {
    queue_.clear();
    queueStart_ = 0;
    create();
}

int Resampler::pull(float* out, int maxFrames) {
    const int n = std::min(maxFrames, queued());
    if (n <= 0) return 0;
    std::memcpy(out, queue_.data() + 2 * queueStart_, sizeof(float) * 2 * static_cast<std::size_t>(n));
    queueStart_ += static_cast<std::size_t>(n);
    if (queued() == 0) {
        queue_.clear();
        queueStart_ = 0;
    }
    return n;
}

} // namespace velloria::sound
