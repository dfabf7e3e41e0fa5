#include "Voice.h"

#include <algorithm>
#include <chrono>
#include <pthread.h>

namespace velloria::sound {

Voice::Voice(std::unique_ptr<AudioSource> source, int ringBlocks)
    : source_(std::move(source)), ring_(ringBlocks) {}

Voice::~Voice() {
    stopDecoding();
}

void Voice::post(Request change, bool reposition, HeardPosition shown) {
    {
        std::lock_guard lock(requestMutex_);
        if (change) requests_.push_back(std::move(change));
        if (reposition) {
            shown_ = shown;
            requestEpoch_ = epoch_.load(std::memory_order_relaxed) + 1;
            epoch_.store(requestEpoch_, std::memory_order_release);
        }
    }
    wakeDecoder();
}

void Voice::wakeDecoder() {
    wakeups_.fetch_add(1, std::memory_order_release);
    wakeups_.notify_one();
}

void Voice::blockFreed() {
    // The decoder refills in batches: it is woken once half of the ring is free, which still leaves
    // about half a second of sound to play while it decodes.
    if (ring_.freeBlocks() == std::max(1, ring_.capacity() / 2)) wakeDecoder();
}

void Voice::startDecoding(int prefillBlocks) {
    if (decodeThread_.joinable()) return;
    dropStale();
    applyRequests();
    for (int i = 0; i < prefillBlocks && renderBlock(); ++i) {}
    stopDecoding_ = false;
    decodeThread_ = std::thread([this] { decodeLoop(); });
}

void Voice::stopDecoding() {
    if (!decodeThread_.joinable()) return;
    stopDecoding_ = true;
    wakeDecoder();
    decodeThread_.join();
}

void Voice::decodeLoop() {
    // Named so that the decoding shows apart from the mixing in top -H and per-thread profiles.
    pthread_setname_np(pthread_self(), "velloria-decode");
    for (;;) {
        const auto seen = wakeups_.load(std::memory_order_acquire);
        if (stopDecoding_) return;
        applyRequests();
        if (renderBlock()) continue;
        // The ring is full or the song is over: sleep until a request, a stop or room in the ring.
        wakeups_.wait(seen, std::memory_order_acquire);
    }
}

void Voice::applyRequests() {
    std::vector<Request> pending;
    {
        std::lock_guard lock(requestMutex_);
        pending.swap(requests_);
        if (decodeEpoch_ != requestEpoch_) {
            decodeEpoch_ = requestEpoch_;
            decodeEnded_ = false;
            decodedToEnd_ = false;
        }
    }
    for (auto& change : pending)
        change(*source_);
}

bool Voice::renderBlock() {
    if (decodeEnded_) return false;
    AudioBlock* block = ring_.writable();
    if (!block) return false;
    RenderInfo info;
    block->frames = source_->render(block->samples, BlockFrames, info);
    block->epoch = decodeEpoch_;
    block->startFrame = info.startFrame;
    block->tag = info.tag;
    block->end = info.end;
    decodeEnded_ = info.end;
    ring_.commit();
    if (info.end) decodedToEnd_ = true;
    return true;
}

void Voice::fillNow() {
    dropStale();
    applyRequests();
    while (renderBlock()) {}
}

void Voice::dropStale() {
    const auto epoch = epoch_.load(std::memory_order_acquire);
    while (AudioBlock* block = ring_.front()) {
        if (block->epoch == epoch) break;
        ring_.pop();
        blockFreed();
        readOffset_ = 0;
        endPublished_ = false;
    }
}

void Voice::publish(std::int64_t from, std::int64_t frame, int tag, std::int64_t outputFrame, bool finished,
                    std::uint32_t epoch) {
    heardSeq_.fetch_add(1, std::memory_order_acq_rel); // odd: writing
    if (heardEpoch_.load(std::memory_order_relaxed) != epoch) {
        heardEpochStart_.store(from, std::memory_order_relaxed);
        heardEpoch_.store(epoch, std::memory_order_relaxed);
    }
    heardFrame_.store(frame, std::memory_order_relaxed);
    heardTag_.store(tag, std::memory_order_relaxed);
    heardOutputFrame_.store(outputFrame, std::memory_order_relaxed);
    heardFinished_.store(finished, std::memory_order_relaxed);
    heardSeq_.fetch_add(1, std::memory_order_release);
}

void Voice::mixInto(float* out, int frames, std::int64_t outputFrame) {
    dropStale();
    if (paused.load(std::memory_order_relaxed)) {
        lastGain_ = -1;
        return;
    }
    const auto epoch = epoch_.load(std::memory_order_acquire);
    const float gain = std::clamp(volume.load(std::memory_order_relaxed), 0, 255) / 255.0f;
    // A change of volume glides over one mix period instead of clicking.
    float startGain = lastGain_ < 0 ? gain : lastGain_;
    lastGain_ = gain;
    int done = 0;
    // Past the pass's last frame the loop still looks at the blocks used up, so that a song whose
    // sound ends with the pass is reported finished with it: the next song then starts on the next
    // pass's first frame, with no silent pass between them.
    for (;;) {
        AudioBlock* block = ring_.front();
        if (!block || block->epoch != epoch) break;
        if (readOffset_ >= block->frames) {
            if (!block->end) {
                ring_.pop();
                blockFreed();
                readOffset_ = 0;
                continue;
            }
            // The end block stays in the ring: the song stays finished and nothing more plays.
            if (!endPublished_) {
                publish(block->startFrame + block->frames, block->startFrame + block->frames, block->tag,
                        outputFrame + done, true, epoch);
                endPublished_ = true;
                if (onEnd) onEnd();
            }
            break;
        }
        if (done >= frames) break;
        const int n = std::min(frames - done, block->frames - readOffset_);
        const float* in = block->samples + 2 * readOffset_;
        for (int i = 0; i < n; ++i) {
            const float g = startGain + (gain - startGain) * static_cast<float>(done + i) / frames;
            out[2 * (done + i)] += in[2 * i] * g;
            out[2 * (done + i) + 1] += in[2 * i + 1] * g;
        }
        const auto from = block->startFrame + readOffset_;
        done += n;
        readOffset_ += n;
        const bool finished = block->end && readOffset_ >= block->frames;
        publish(from, block->startFrame + readOffset_, block->tag, outputFrame + done, finished, epoch);
        endPublished_ = finished;
        if (finished) {
            if (onEnd) onEnd();
            break;
        }
    }
}

std::int64_t Voice::framesToEnd() {
    if (paused.load(std::memory_order_relaxed) || endPublished_) return -1;
    const auto epoch = epoch_.load(std::memory_order_acquire);
    std::int64_t frames = -readOffset_;
    for (int i = 0; const AudioBlock* block = ring_.at(i); ++i) {
        if (block->epoch != epoch) return -1; // a reposition is on its way
        frames += block->frames;
        if (block->end) return std::max<std::int64_t>(frames, 0);
    }
    return -1;
}

HeardPosition Voice::heard(std::int64_t mixedFrames, std::int64_t latencyFrames) const {
    HeardPosition shownNow;
    {
        std::lock_guard lock(requestMutex_);
        shownNow = shown_;
    }
    const auto epoch = epoch_.load(std::memory_order_acquire);
    for (;;) {
        const auto seq = heardSeq_.load(std::memory_order_acquire);
        if (seq & 1) {
            std::this_thread::yield();
            continue;
        }
        HeardPosition now;
        const auto heardEpoch = heardEpoch_.load(std::memory_order_relaxed);
        const auto frame = heardFrame_.load(std::memory_order_relaxed);
        const auto epochStart = heardEpochStart_.load(std::memory_order_relaxed);
        const auto outputFrame = heardOutputFrame_.load(std::memory_order_relaxed);
        now.tag = heardTag_.load(std::memory_order_relaxed);
        now.finished = heardFinished_.load(std::memory_order_relaxed);
        if (heardSeq_.load(std::memory_order_acquire) != seq) continue;
        if (heardEpoch != epoch) return shownNow;
        // The last consumed frame left the mixer at outputFrame; the device plays the frame mixed
        // `latency` frames ago.
        const auto notYetPlayed = std::max<std::int64_t>(0, outputFrame - (mixedFrames - latencyFrames));
        now.frame = std::max(epochStart, frame - notYetPlayed);
        now.finished = now.finished && notYetPlayed == 0;
        return now;
    }
}

} // namespace velloria::sound
