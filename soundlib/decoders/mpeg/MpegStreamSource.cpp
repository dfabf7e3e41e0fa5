#include "MpegStreamSource.h"

#include <algorithm>
#include <cstring>
#include <mpg123.h>

namespace velloria::sound {
namespace {

// Decoded a piece at a time: about a tenth of a second at 44.1 kHz.
constexpr int PieceFrames = 4096;

std::int64_t Rescale(std::int64_t value, std::int64_t to, std::int64_t from) {
    return (value * to + from / 2) / from;
}

} // namespace

std::unique_ptr<MpegStreamSource> MpegStreamSource::open(const std::string& path, int mixRate,
                                                         bool exactLength) {
    std::unique_ptr<MpegStreamSource> source(new MpegStreamSource);
    source->mixRate_ = mixRate;
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (!decoder) return nullptr;
    source->decoder_ = decoder;
    // Stereo float at the file's own rate, the encoder's delay and padding taken off, nothing
    // printed, and none of the decoder's own (crude) resampling.
    mpg123_param2(decoder, MPG123_FLAGS,
                  MPG123_QUIET | MPG123_GAPLESS | MPG123_FORCE_STEREO | MPG123_FORCE_FLOAT, 0);
    mpg123_format_none(decoder);
    const long* rates = nullptr;
    std::size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (std::size_t i = 0; i < rateCount; ++i)
        mpg123_format(decoder, rates[i], MPG123_STEREO, MPG123_ENC_FLOAT_32);
    if (mpg123_open(decoder, path.c_str()) != MPG123_OK) return nullptr;
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        encoding != MPG123_ENC_FLOAT_32)
        return nullptr;
    source->sourceRate_ = static_cast<int>(rate);
    if (!source->followRate()) return nullptr;
    // The length: exact from a LAME or Xing header, or from a scan of every frame when asked for;
    // otherwise estimated from the bit rate.
    if (exactLength && mpg123_scan(decoder) != MPG123_OK) return nullptr;
    const off_t samples = mpg123_length(decoder);
    source->lengthMs_ = samples > 0 ? static_cast<int>(Rescale(samples, 1000, source->sourceRate_)) : 0;
    // A file counts as playable once sound decodes from it.
    while (source->decoded_.empty())
        if (!source->decodeMore()) return nullptr;
    return source;
}

MpegStreamSource::~MpegStreamSource() {
    if (decoder_) {
        mpg123_close(decoder_);
        mpg123_delete(decoder_);
    }
}

bool MpegStreamSource::followRate() {
    resampler_.reset();
    if (sourceRate_ == mixRate_) return true;
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    resampler_ = std::make_unique<Resampler>(stereo, AV_SAMPLE_FMT_FLT, sourceRate_, mixRate_);
    return resampler_->valid();
}

void MpegStreamSource::dropHandedOut() {
    if (decodedStart_ == 0) return;
    decoded_.erase(decoded_.begin(), decoded_.begin() + static_cast<std::ptrdiff_t>(2 * decodedStart_));
    decodedStart_ = 0;
}

int MpegStreamSource::takeResampled() {
    dropHandedOut();
    const int queued = resampler_->queued();
    const std::size_t old = decoded_.size();
    decoded_.resize(old + 2 * static_cast<std::size_t>(queued));
    return resampler_->pull(decoded_.data() + old, queued);
}

bool MpegStreamSource::decodeMore() {
    if (finished_) return false;
    float piece[2 * PieceFrames];
    std::size_t bytes = 0;
    const int result = mpg123_read(decoder_, reinterpret_cast<unsigned char*>(piece), sizeof piece, &bytes);
    if (result == MPG123_NEW_FORMAT) {
        long rate = 0;
        int channels = 0, encoding = 0;
        if (mpg123_getformat(decoder_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0) {
            finished_ = true;
            return false;
        }
        if (rate != sourceRate_) {
            // Another rate in the middle of the file: what the filter still holds of the old one
            // is played first.
            if (resampler_) {
                resampler_->flush();
                takeResampled();
            }
            sourceRate_ = static_cast<int>(rate);
            if (!followRate()) {
                finished_ = true;
                return false;
            }
        }
        return true;
    }
    const bool last = result != MPG123_OK; // the end of the file, or a part that cannot be decoded
    const auto frames = static_cast<int>(bytes / (2 * sizeof(float)));
    if (!resampler_) {
        dropHandedOut();
        decoded_.insert(decoded_.end(), piece, piece + 2 * frames);
    } else {
        const auto* planes = reinterpret_cast<const std::uint8_t*>(piece);
        if (frames > 0) resampler_->push(&planes, frames);
        if (last) resampler_->flush();
        takeResampled();
    }
    if (last) finished_ = true;
    return frames > 0 || decoded_.size() / 2 > decodedStart_;
}

int MpegStreamSource::render(float* out, int maxFrames, RenderInfo& info) {
    info.startFrame = position_;
    int produced = 0;
    while (produced < maxFrames) {
        const std::size_t available = decoded_.size() / 2 - decodedStart_;
        if (available > 0) {
            const auto n = static_cast<int>(std::min<std::size_t>(available, maxFrames - produced));
            std::memcpy(out + 2 * produced, decoded_.data() + 2 * decodedStart_, sizeof(float) * 2 * n);
            decodedStart_ += n;
            produced += n;
            continue;
        }
        if (!decodeMore() && decoded_.size() / 2 == decodedStart_) {
            info.end = true;
            break;
        }
    }
    position_ += produced;
    return produced;
}

void MpegStreamSource::seek(int milliseconds) {
    milliseconds = std::max(milliseconds, 0);
    const auto target = static_cast<off_t>(Rescale(milliseconds, sourceRate_, 1000));
    if (mpg123_seek(decoder_, target, SEEK_SET) < 0) return; // it plays on from where it is
    decoded_.clear();
    decodedStart_ = 0;
    finished_ = false;
    if (resampler_) resampler_->reset();
    position_ = Rescale(milliseconds, mixRate_, 1000);
}

} // namespace velloria::sound
