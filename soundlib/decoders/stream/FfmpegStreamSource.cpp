#include "FfmpegStreamSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/intreadwrite.h>
#include <libavutil/log.h>
}

namespace velloria::sound {
namespace {

// Containers accepted as streams; anything else (pictures, videos, text) is refused.
// WAV, MP2/MP3, Ogg (Vorbis and Opus), ASF (WMA), FLAC, MP4 (AAC, ALAC) and WavPack.
constexpr const char* AcceptedContainers = "wav,mp3,ogg,asf,flac,mov,mp4,m4a,wv";
// A broken file may hold any amount of undecodable data: give up after this many bad packets in a row.
constexpr int MaxBadPackets = 2000;

} // namespace

std::unique_ptr<FfmpegStreamSource> FfmpegStreamSource::open(const std::string& path, int mixRate,
                                                             bool exactLength) {
    av_log_set_level(AV_LOG_QUIET);
    std::unique_ptr<FfmpegStreamSource> source(new FfmpegStreamSource);
    source->mixRate_ = mixRate;
    if (!source->openContainer(path)) return nullptr;
    AVStream* stream = source->format_->streams[source->streamIndex_];
    const bool estimated =
        source->format_->duration_estimation_method == AVFMT_DURATION_FROM_BITRATE ||
        (stream->duration == AV_NOPTS_VALUE && source->format_->duration == AV_NOPTS_VALUE);
    // MPEG audio files only seek exactly through an index of their frames, made by the scan.
    const bool mpeg = std::strcmp(source->format_->iformat->name, "mp3") == 0;
    int scannedMs = -1;
    if ((exactLength && (estimated || mpeg)) || (estimated && source->format_->duration == AV_NOPTS_VALUE)) {
        // Count the packets once, then start again from the top.
        scannedMs = source->scanLengthMs(exactLength && mpeg);
        source->closeContainer();
        if (!source->openContainer(path)) return nullptr;
        stream = source->format_->streams[source->streamIndex_];
    }
    if (!source->decodeFirstFrame()) return nullptr;
    if (scannedMs > 0) {
        source->lengthMs_ = scannedMs;
        // The scan counted the song's samples exactly: nothing plays past them, even where the
        // MPEG demuxer loses the end padding after a seek.
        if (mpeg) source->endFrame_ = av_rescale_rnd(scannedMs, mixRate, 1000, AV_ROUND_NEAR_INF);
    } else if (stream->duration != AV_NOPTS_VALUE) {
        const auto startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
        auto endPts = startPts + stream->duration;
        const bool opus = stream->codecpar->codec_id == AV_CODEC_ID_OPUS;
        // Ogg Opus: the demuxer's duration is the last granule, which still counts the pre-skip.
        if (opus && stream->codecpar->initial_padding > 0)
            endPts -= av_rescale_q(stream->codecpar->initial_padding, {1, 48000}, stream->time_base);
        const auto songPts = endPts - source->originPts_;
        source->lengthMs_ = static_cast<int>(av_rescale_q(songPts, stream->time_base, {1, 1000}));
        // MP4, Opus and Vorbis say exactly where the song ends. In MP4 the decoder's last frame goes
        // on into the encoder's padding, which would sound as a gap before the next song; Vorbis
        // decodes its last packet whole (see openContainer) and is cut here.
        const bool mp4 = std::strcmp(source->format_->iformat->name, "mov,mp4,m4a,3gp,3g2,mj2") == 0;
        if (mp4 || opus || source->vorbisTimedByContainer_)
            source->endFrame_ = av_rescale_q_rnd(songPts, stream->time_base, {1, mixRate}, AV_ROUND_NEAR_INF);
    } else {
        source->lengthMs_ = static_cast<int>(source->format_->duration / (AV_TIME_BASE / 1000));
    }
    source->lengthMs_ = std::max(source->lengthMs_, 0);
    return source;
}

FfmpegStreamSource::~FfmpegStreamSource() {
    closeContainer();
}

bool FfmpegStreamSource::openContainer(const std::string& path) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "format_whitelist", AcceptedContainers, 0);
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const int opened = avformat_open_input(&format_, path.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) return false;
    if (avformat_find_stream_info(format_, nullptr) < 0) return false;
    const AVCodec* decoder = nullptr;
    streamIndex_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (streamIndex_ < 0 || !decoder) return false;
    AVStream* stream = format_->streams[streamIndex_];
    // FFmpeg's Vorbis decoder stamps its frames later than the sound they hold (by half the first
    // block, 128 samples with oggenc's blocks), and the Ogg demuxer cuts the last packet by those
    // stamps: the song would lose its last samples (a gap before the next song). Where the
    // container gives the song's start and length, the song is timed by them instead, and its last
    // packet is decoded whole and cut at that length.
    vorbisTimedByContainer_ = stream->codecpar->codec_id == AV_CODEC_ID_VORBIS &&
                              stream->start_time != AV_NOPTS_VALUE && stream->duration != AV_NOPTS_VALUE;
    codec_ = avcodec_alloc_context3(decoder);
    if (!codec_ || avcodec_parameters_to_context(codec_, stream->codecpar) < 0) return false;
    codec_->thread_count = 1;
    if (avcodec_open2(codec_, decoder, nullptr) < 0) return false;
    if (codec_->sample_rate <= 0 || codec_->ch_layout.nb_channels <= 0) return false;
    sourceRate_ = codec_->sample_rate;
    pcm_ = decoder->id >= AV_CODEC_ID_FIRST_AUDIO && decoder->id < AV_CODEC_ID_ADPCM_IMA_QT;
    packet_ = av_packet_alloc();
    frame_ = av_frame_alloc();
    resampler_ = std::make_unique<Resampler>(codec_->ch_layout, codec_->sample_fmt, sourceRate_, mixRate_);
    return packet_ && frame_ && resampler_->valid();
}

void FfmpegStreamSource::closeContainer() {
    resampler_.reset();
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
    frameWaiting_ = draining_ = finished_ = false;
    sourceSample_ = -1;
    discardUntil_ = position_ = 0;
}

int FfmpegStreamSource::scanLengthMs(bool buildIndex) {
    AVStream* stream = format_->streams[streamIndex_];
    std::int64_t samples = 0; // decoded samples the packets give, after the encoder's skips
    std::int64_t pts = AV_NOPTS_VALUE;
    while (av_read_frame(format_, packet_) >= 0) {
        if (packet_->stream_index == streamIndex_) {
            if (pts == AV_NOPTS_VALUE) pts = packet_->pts != AV_NOPTS_VALUE ? packet_->pts : 0;
            if (buildIndex) index_.push_back({packet_->pos, pts});
            const auto duration = std::max<std::int64_t>(packet_->duration, 0);
            pts += duration;
            samples += av_rescale_q(duration, stream->time_base, {1, sourceRate_});
            std::size_t size = 0;
            if (const std::uint8_t* skip = av_packet_get_side_data(packet_, AV_PKT_DATA_SKIP_SAMPLES, &size);
                skip && size >= 8)
                samples -= AV_RL32(skip) + AV_RL32(skip + 4);
        }
        av_packet_unref(packet_);
    }
    return static_cast<int>(av_rescale(std::max<std::int64_t>(samples, 0), 1000, sourceRate_));
}

bool FfmpegStreamSource::decodeFirstFrame() {
    // A file counts as playable once one frame of sound decodes; it becomes the song's origin.
    if (!receiveFrame()) return false;
    // The song starts where the decoder's first sample is, or later when the container says the
    // encoder's delay is to be skipped.
    const auto pts = frame_->best_effort_timestamp;
    const auto start = format_->streams[streamIndex_]->start_time;
    originPts_ = pts != AV_NOPTS_VALUE ? pts : 0;
    if (start != AV_NOPTS_VALUE) originPts_ = vorbisTimedByContainer_ ? start : std::max(originPts_, start);
    sourceSample_ = 0;
    frameWaiting_ = true;
    return true;
}

bool FfmpegStreamSource::receiveFrame() {
    int badPackets = 0;
    for (;;) {
        const int received = avcodec_receive_frame(codec_, frame_);
        if (received == 0) {
            if (frame_->nb_samples > 0) return true;
            av_frame_unref(frame_);
            continue;
        }
        if (received == AVERROR_EOF) return false;
        if (received != AVERROR(EAGAIN) && ++badPackets > MaxBadPackets) return false;
        if (draining_) return false;
        if (av_read_frame(format_, packet_) < 0) {
            draining_ = true;
            avcodec_send_packet(codec_, nullptr);
            continue;
        }
        if (packet_->stream_index == streamIndex_) {
            if (seeking_) keepEncoderDelay();
            if (vorbisTimedByContainer_) keepEndPadding();
            if (avcodec_send_packet(codec_, packet_) < 0 && ++badPackets > MaxBadPackets) {
                av_packet_unref(packet_);
                return false;
            }
        }
        av_packet_unref(packet_);
    }
}

void FfmpegStreamSource::keepEncoderDelay() {
    // Demuxers mark the first packet of a song (by its time) to have the encoder's delay cut off.
    // After a seek that packet is counted from its time like any other, so nothing may be cut.
    std::size_t size = 0;
    if (std::uint8_t* skip = av_packet_get_side_data(packet_, AV_PKT_DATA_SKIP_SAMPLES, &size);
        skip && size >= 4)
        AV_WL32(skip, 0);
}

void FfmpegStreamSource::keepEndPadding() {
    std::size_t size = 0;
    if (std::uint8_t* skip = av_packet_get_side_data(packet_, AV_PKT_DATA_SKIP_SAMPLES, &size);
        skip && size >= 8)
        AV_WL32(skip + 4, 0);
}

void FfmpegStreamSource::queueFrame() {
    AVStream* stream = format_->streams[streamIndex_];
    if (sourceSample_ < 0) {
        const auto pts = indexedPts_ != AV_NOPTS_VALUE ? indexedPts_ : frame_->best_effort_timestamp;
        indexedPts_ = AV_NOPTS_VALUE;
        seeking_ = false;
        sourceSample_ = pts != AV_NOPTS_VALUE
                            ? av_rescale_q(pts - originPts_, stream->time_base, {1, sourceRate_})
                            : discardUntil_;
        if (sourceSample_ > discardUntil_) {
            // Landed after the target: the song continues from where the decoder is.
            position_ = av_rescale(sourceSample_, mixRate_, sourceRate_);
            discardUntil_ = sourceSample_;
        }
    }
    const int frames = frame_->nb_samples;
    const auto skip = static_cast<int>(std::clamp<std::int64_t>(discardUntil_ - sourceSample_, 0, frames));
    sourceSample_ += frames;
    if (skip == frames) return;
    const auto format = static_cast<AVSampleFormat>(frame_->format);
    const int bytes = av_get_bytes_per_sample(format);
    const int channels = frame_->ch_layout.nb_channels;
    // Positions count samples at the song's rate: a frame at another rate cannot be placed and is
    // dropped. A change of channels or sample format (a stereo song going on in mono) is followed.
    if (frame_->sample_rate != sourceRate_ || channels <= 0) return;
    if (channels != resampler_->inputChannels() || format != resampler_->inputFormat())
        resampler_->changeInput(frame_->ch_layout, format);
    std::vector<const std::uint8_t*> planes;
    if (av_sample_fmt_is_planar(format)) {
        for (int c = 0; c < channels; ++c)
            planes.push_back(frame_->extended_data[c] + skip * bytes);
    } else {
        planes.push_back(frame_->extended_data[0] + static_cast<std::ptrdiff_t>(skip) * bytes * channels);
    }
    resampler_->push(planes.data(), frames - skip);
}

bool FfmpegStreamSource::decodeMore() {
    if (finished_) return false;
    if (!frameWaiting_ && !receiveFrame()) {
        resampler_->flush();
        finished_ = true;
        return resampler_->queued() > 0;
    }
    frameWaiting_ = false;
    queueFrame();
    av_frame_unref(frame_);
    return true;
}

int FfmpegStreamSource::render(float* out, int maxFrames, RenderInfo& info) {
    info.startFrame = position_;
    if (endFrame_ >= 0)
        maxFrames = static_cast<int>(std::clamp<std::int64_t>(endFrame_ - position_, 0, maxFrames));
    if (maxFrames == 0) {
        info.end = true;
        return 0;
    }
    int produced = 0;
    while (produced < maxFrames) {
        produced += resampler_->pull(out + 2 * produced, maxFrames - produced);
        if (produced == maxFrames) break;
        if (!decodeMore() && resampler_->queued() == 0) {
            info.end = true;
            break;
        }
    }
    position_ += produced;
    return produced;
}

void FfmpegStreamSource::seek(int milliseconds) {
    AVStream* stream = format_->streams[streamIndex_];
    const std::int64_t target = av_rescale(std::max(milliseconds, 0), sourceRate_, 1000);
    // Land early: MPEG, Vorbis and WMA decoders need a run-up after a seek, and some containers
    // only seek to a page or packet before the target.
    const std::int64_t runUp = pcm_ ? 0 : sourceRate_;
    const std::int64_t landing = std::max<std::int64_t>(target - runUp, 0);
    const std::int64_t ts = originPts_ + av_rescale_q(landing, {1, sourceRate_}, stream->time_base);
    indexedPts_ = AV_NOPTS_VALUE;
    if (!index_.empty()) {
        // Go to the frame before the landing point by its byte position; its time is known exactly.
        auto entry = std::upper_bound(index_.begin(), index_.end(), ts,
                                      [](std::int64_t t, const IndexEntry& e) { return t < e.pts; });
        if (entry != index_.begin()) --entry;
        if (entry->position < 0 ||
            av_seek_frame(format_, streamIndex_, entry->position, AVSEEK_FLAG_BYTE) < 0)
            return;
        indexedPts_ = entry->pts;
    } else if (av_seek_frame(format_, streamIndex_, ts, AVSEEK_FLAG_BACKWARD) < 0 &&
               avformat_seek_file(format_, streamIndex_, INT64_MIN, ts, ts, 0) < 0) {
        return; // the file cannot seek: it plays on from where it is
    }
    avcodec_flush_buffers(codec_);
    resampler_->reset();
    frameWaiting_ = draining_ = finished_ = false;
    sourceSample_ = -1;
    seeking_ = true;
    discardUntil_ = target;
    position_ = av_rescale_rnd(std::max(milliseconds, 0), mixRate_, 1000, AV_ROUND_NEAR_INF);
}

} // namespace velloria::sound
