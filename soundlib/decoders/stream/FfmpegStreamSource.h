// A stream decoded with FFmpeg and converted to the mix rate. Seeks are sample-accurate: the decoder
// lands a little early and drops the samples before the target.
#pragma once

#include "../Resampler.h"
#include "StreamSource.h"

#include <memory>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;

namespace velloria::sound {

class FfmpegStreamSource : public StreamSource {
public:
    // Null when the file is not a playable sound file of the accepted kinds. With exactLength the
    // file is scanned when its container only estimates the length from the bit rate.
    static std::unique_ptr<FfmpegStreamSource> open(const std::string& path, int mixRate, bool exactLength);
    ~FfmpegStreamSource() override;

    int lengthMs() const override { return lengthMs_; }
    void seek(int milliseconds) override;

    int render(float* out, int maxFrames, RenderInfo& info) override;

private:
    FfmpegStreamSource() = default;
    bool openContainer(const std::string& path);
    void closeContainer();
    int scanLengthMs(bool buildIndex);
    bool decodeFirstFrame();
    // Feeds the next decoded frame to the resampler; false at the end of the file.
    bool decodeMore();
    bool receiveFrame(); // true with a new frame in frame_
    void queueFrame();
    void keepEncoderDelay();
    void keepEndPadding();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* codec_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    std::unique_ptr<Resampler> resampler_;
    int streamIndex_ = -1;
    int mixRate_ = 0;
    int sourceRate_ = 0;
    int lengthMs_ = 0;
    bool pcm_ = false;
    std::int64_t originPts_ = 0;     // pts of the first sample of the song
    std::int64_t sourceSample_ = -1; // song position of the next decoded sample; -1: take it from pts
    std::int64_t discardUntil_ = 0;  // samples before this song position are dropped (after a seek)
    std::int64_t endFrame_ = -1;     // exact end of the song in mix-rate frames, when known
    std::int64_t position_ = 0;      // song position of the next rendered frame, in mix-rate frames
    struct IndexEntry {
        std::int64_t position; // byte offset of the packet
        std::int64_t pts;      // its exact time
    };
    std::vector<IndexEntry> index_; // every packet, for exact seeks in MPEG audio (accurate mode)
    std::int64_t indexedPts_ =
        static_cast<std::int64_t>(0x8000000000000000ULL); // time of the first packet after an indexed seek
    bool seeking_ = false;                                // no frame decoded since the last seek
    bool vorbisTimedByContainer_ = false;                 // see openContainer
    bool frameWaiting_ = false;                           // frame_ holds a decoded frame not yet queued
    bool draining_ = false;                               // the decoder has been told the file ended
    bool finished_ = false;                               // nothing more comes from the decoder
};

} // namespace velloria::sound
