// Single-producer single-consumer ring of audio blocks. The decoder fills it, the mixer drains it;
// neither side ever waits on the other.
#pragma once

#include "AudioBlock.h"

#include <atomic>
#include <memory>

namespace velloria::sound {

class BlockRing {
public:
    explicit BlockRing(int capacity) : capacity_(capacity), blocks_(new AudioBlock[capacity]) {}

    // Producer: the next free block, or null when the ring is full. Fill it, then commit().
    AudioBlock* writable() {
        auto tail = tail_.load(std::memory_order_relaxed);
        if (tail - head_.load(std::memory_order_acquire) >= static_cast<std::uint64_t>(capacity_))
            return nullptr;
        return &blocks_[tail % capacity_];
    }
    void commit() { tail_.store(tail_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    // Consumer: the oldest block, or null when the ring is empty. pop() releases it.
    AudioBlock* front() { return at(0); }
    // Consumer: the block `index` places after the oldest, or null when fewer are filled.
    AudioBlock* at(int index) {
        auto block = head_.load(std::memory_order_relaxed) + static_cast<std::uint64_t>(index);
        if (block >= tail_.load(std::memory_order_acquire)) return nullptr;
        return &blocks_[block % capacity_];
    }
    void pop() { head_.store(head_.load(std::memory_order_relaxed) + 1, std::memory_order_release); }

    int capacity() const { return capacity_; }
    // Blocks free for the producer (exact on either side when the other one is idle).
    int freeBlocks() const {
        return capacity_ - static_cast<int>(tail_.load(std::memory_order_acquire) -
                                            head_.load(std::memory_order_acquire));
    }

private:
    int capacity_;
    std::unique_ptr<AudioBlock[]> blocks_;
    std::atomic<std::uint64_t> head_{0};
    std::atomic<std::uint64_t> tail_{0};
};

} // namespace velloria::sound
