// The WAV writer output: the mix as a 16-bit stereo WAV file at the mix rate. The audio thread only
// converts samples into a queue; a writer thread puts them into the file and patches the header's
// sizes about once a second, so a file left by a killed process is still readable. With the
// manual clock everything is written (and the header patched) at each advance.
#pragma once

#include "PacedOutput.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace velloria::sound {

class WavFileSink : public FrameSink {
public:
    explicit WavFileSink(std::string path) : path_(std::move(path)) {}
    ~WavFileSink() override;

    bool open(int mixRate, bool realTime) override;
    void write(const float* stereo, int frames) override;
    void flush() override;
    void close() override;
    bool keepsSilence() const override { return true; }

private:
    void writerLoop();
    void drainQueue();
    void patchHeader();

    std::string path_;
    std::FILE* file_ = nullptr;
    int mixRate_ = 0;
    std::uint64_t dataBytes_ = 0;
    bool realTime_ = false;

    // Samples waiting for the file: single producer (audio thread), single consumer (writer).
    std::vector<std::int16_t> queue_;
    std::atomic<std::uint64_t> queueHead_{0};
    std::atomic<std::uint64_t> queueTail_{0};
    std::thread writer_;
    std::mutex wakeMutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

} // namespace velloria::sound
