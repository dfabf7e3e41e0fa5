// One playing thing in the mixer: a song's decoder, the ring its decoded blocks wait in, the
// channel's volume and pause, and the position of the sample being heard.
//
// Three threads meet here. The UI thread owns the voice and asks for changes (seek, looping) by
// posting requests; the decode thread (or, with the manual clock, the UI thread itself) applies
// them and fills the ring; the audio thread drains the ring in Mixer::render and publishes what
// it consumed. Repositioning bumps the epoch: blocks of an older epoch are dropped unheard.
#pragma once

#include "AudioSource.h"
#include "BlockRing.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velloria::sound {

// Where the voice's song is, as heard.
struct HeardPosition {
    std::int64_t frame = 0; // song position in mix-rate frames
    int tag = 0;            // order, slice or track
    bool finished = false;  // the end of the song has been heard
};

class Voice {
public:
    using Request = std::function<void(AudioSource&)>;

    explicit Voice(std::unique_ptr<AudioSource> source, int ringBlocks = 48);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // --- UI thread ---
    // Runs `change` on the decoder before it renders again. With reposition, everything decoded
    // before is dropped unheard and, until the new position is heard, the voice reports `shown`.
    void post(Request change, bool reposition, HeardPosition shown = {});
    // Starts the decode thread (real-time clock), after decoding the first blocks here so that the
    // voice has sound from its first mix pass on.
    void startDecoding(int prefillBlocks = 4);
    void stopDecoding(); // stops and joins it
    HeardPosition heard(std::int64_t mixedFrames, std::int64_t latencyFrames) const;
    // The decoder has reached the end of the song (what it decoded may not all be heard yet).
    bool decodedToTheEnd() const { return decodedToEnd_.load(std::memory_order_acquire); }

    // Run on the consuming thread when the end of the song has been mixed (once per position: a
    // seek back lets it run again). Set before the voice is first attached.
    std::function<void()> onEnd;

    std::atomic<int> volume{255};
    std::atomic<bool> paused{false};

    // --- manual clock (calling thread acts as decoder and consumer) ---
    void fillNow();

    // --- audio thread ---
    // Mixes up to `frames` frames into out (adding), scaled by the volume. outputFrame is the
    // index of out[0] in the whole output. Paused voices only drop stale blocks.
    void mixInto(float* out, int frames, std::int64_t outputFrame);
    // Frames left to mix before the song's end, when the decoder has already reached it; -1 when
    // the end is not decoded yet, has been mixed already, or the voice is paused.
    std::int64_t framesToEnd();

private:
    void decodeLoop();
    // Wakes the decode thread: a request came, it is to stop, or the ring has room again.
    void wakeDecoder();
    void blockFreed(); // consumer side, after each pop
    void applyRequests();
    bool renderBlock(); // false when the ring is full or the song has ended
    void dropStale();
    void publish(std::int64_t from, std::int64_t frame, int tag, std::int64_t outputFrame, bool finished,
                 std::uint32_t epoch);

    std::unique_ptr<AudioSource> source_;
    BlockRing ring_;

    // Requests (UI -> decoder).
    mutable std::mutex requestMutex_;
    std::vector<Request> requests_;
    std::uint32_t requestEpoch_ = 0; // epoch the decoder writes once the requests are applied
    HeardPosition shown_;            // reported while the current epoch is not yet heard
    std::atomic<std::uint32_t> epoch_{0};

    // Decoder state (decode thread or manual clock).
    std::uint32_t decodeEpoch_ = 0;
    bool decodeEnded_ = false;
    std::atomic<bool> decodedToEnd_{false}; // decodeEnded_, for the UI thread
    std::thread decodeThread_;
    // Bumped by every wake-up; the decode thread sleeps until it differs from what it last saw.
    std::atomic<std::uint32_t> wakeups_{0};
    std::atomic<bool> stopDecoding_{false};

    // Consumer state (audio thread).
    int readOffset_ = 0;
    float lastGain_ = -1;
    bool endPublished_ = false;

    // Heard state (audio thread -> UI), guarded by a sequence counter.
    std::atomic<std::uint32_t> heardSeq_{0};
    std::atomic<std::uint32_t> heardEpoch_{~0u};
    std::atomic<std::int64_t> heardFrame_{0};
    std::atomic<std::int64_t> heardEpochStart_{0};
    std::atomic<std::int64_t> heardOutputFrame_{0};
    std::atomic<int> heardTag_{0};
    std::atomic<bool> heardFinished_{false};
};

} // namespace velloria::sound
