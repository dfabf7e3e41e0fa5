/*
 * Turns the float mix into 16-bit samples and streams them to disk behind a header that is
 * rewritten in place as the data grows. In real time, write() fills a ring that writerLoop()
 * empties through drainQueue(), so disk delays stay off the mixing thread; otherwise write() goes
 * straight to the file. While the writer thread runs, it alone touches the file and dataBytes_;
 * close() joins it before using either.
 */
#include "WavFileSink.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

namespace velloria::sound {
namespace {

constexpr int HeaderBytes = 44;

// Stores the low byte first whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00 00.
void put32(unsigned char* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<unsigned char>(value >> (8 * i));
}
void put16(unsigned char* at, std::uint16_t value) {
    at[0] = static_cast<unsigned char>(value);
    at[1] = static_cast<unsigned char>(value >> 8);
}

} // namespace

WavFileSink::~WavFileSink() {
    close();
}

bool WavFileSink::open(int mixRate, bool realTime) {
    if (path_.empty()) return false;
    file_ = std::fopen(path_.c_str(), "wb");
    if (!file_) return false;
    mixRate_ = mixRate;
    realTime_ = realTime;
    dataBytes_ = 0;
    // Writes a header for zero bytes of data, which also moves the file position to where the
    // samples start.
    patchHeader();
    if (realTime_) {
        queue_.assign(static_cast<std::size_t>(mixRate) * 2 * 4, 0); // 4 seconds of room
        queueHead_ = queueTail_ = 0;
        stopping_ = false;
        writer_ = std::thread([this] { writerLoop(); });
    }
    return true;
}

void WavFileSink::write(const float* stereo, int frames) {
    if (!file_) return;
    if (!realTime_) {
        std::vector<std::int16_t> samples(2 * static_cast<std::size_t>(frames));
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(std::lrint(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
        dataBytes_ += std::fwrite(samples.data(), sizeof(std::int16_t), samples.size(), file_) * 2;
        return;
    }
    const auto capacity = queue_.size();
    auto tail = queueTail_.load(std::memory_order_relaxed);
    const auto head = queueHead_.load(std::memory_order_acquire);
    // When the disk falls more than four seconds behind, the newest audio is dropped.
    const auto room = capacity - (tail - head);
    // The room is even, as the capacity and every count added are, so a cut drops whole stereo
    // frames and left and right never swap.
    const auto count = std::min<std::uint64_t>(room, 2 * static_cast<std::uint64_t>(frames));
    for (std::uint64_t i = 0; i < count; ++i, ++tail)
        queue_[tail % capacity] =
            static_cast<std::int16_t>(std::lrint(std::clamp(stereo[i], -1.0f, 1.0f) * 32767.0f));
    // Release pairs with the acquire in drainQueue(): the writer sees the new tail only after the
    // samples below it.
    queueTail_.store(tail, std::memory_order_release);
    // Without the lock: a wake-up lost to the race costs at most the writer's one-second timeout,
    // well inside the queue's room.
    wake_.notify_one();
}

void WavFileSink::drainQueue() {
    const auto capacity = queue_.size();
    auto head = queueHead_.load(std::memory_order_relaxed);
    const auto tail = queueTail_.load(std::memory_order_acquire);
    while (head < tail) {
        const auto at = head % capacity;
        // Stops at the end of the ring, so a wrapped run takes two writes: with capacity 384000,
        // head 383000 and tail 385000, 1000 samples go out from index 383000, then 1000 from index
        // 0.
        const auto n = std::min<std::uint64_t>(tail - head, capacity - at);
        dataBytes_ += std::fwrite(queue_.data() + at, sizeof(std::int16_t), n, file_) * 2;
        head += n;
    }
    // Stored only after the writes, since it lets the producer overwrite those slots.
    queueHead_.store(head, std::memory_order_release);
}

void WavFileSink::writerLoop() {
    auto lastPatch = std::chrono::steady_clock::now();
    std::unique_lock lock(wakeMutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::seconds(1));
        drainQueue();
        if (std::chrono::steady_clock::now() - lastPatch >= std::chrono::seconds(1)) {
            patchHeader();
            lastPatch = std::chrono::steady_clock::now();
        }
    }
}

void WavFileSink::flush() {
    if (!file_) return;
    patchHeader();
}

void WavFileSink::patchHeader() {
    unsigned char header[HeaderBytes];
    // Capped so that 36 + data still fits in 32 bits.
    const auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(dataBytes_, 0xFFFFFFFFu - 36));
    std::memcpy(header, "RIFF", 4);
    put32(header + 4, 36 + data);
    std::memcpy(header + 8, "WAVEfmt ", 8);
    put32(header + 16, 16);
    put16(header + 20, 1); // PCM
    put16(header + 22, 2);
    put32(header + 24, static_cast<std::uint32_t>(mixRate_));
    put32(header + 28, static_cast<std::uint32_t>(mixRate_) * 4);
    put16(header + 32, 4);
    put16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    put32(header + 40, data);
    const long end = std::ftell(file_);
    std::fseek(file_, 0, SEEK_SET);
    std::fwrite(header, 1, HeaderBytes, file_);
    // Returns to the end of the samples for the next append; on the first call end is 0, so the
    // header's length wins.
    std::fseek(file_, std::max<long>(end, HeaderBytes), SEEK_SET);
    std::fflush(file_);
}

void WavFileSink::close() {
    if (writer_.joinable()) {
        {
            std::lock_guard lock(wakeMutex_);
            stopping_ = true;
            wake_.notify_one();
        }
        writer_.join();
    }
    if (!file_) return;
    // Picks up samples queued after the writer's last drain; with the thread joined, this one is
    // the only consumer.
    if (realTime_) drainQueue();
    patchHeader();
    std::fclose(file_);
    file_ = nullptr;
}

} // namespace velloria::sound
