// An output without a device: mixes in real time, paced by the system clock (or by the manual
// clock), and hands each period to a sink (nothing for the null output, a file for the WAV writer).
#pragma once

#include "AudioOutput.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace velloria::sound {

class FrameSink {
public:
    virtual ~FrameSink() = default;
    virtual bool open(int mixRate, bool realTime) = 0;
    virtual void write(const float* stereo, int frames) = 0; // audio thread (or manual clock)
    virtual void flush() {}                                  // manual clock: after each advance
    virtual void close() {}
    // Whether the sink must receive the silence between songs too (a file keeps real time); a sink
    // that does not lets the output sleep while nothing plays.
    virtual bool keepsSilence() const { return false; }
    // How often the output wakes to mix while something plays: a change of volume reaches the
    // sink's sound within one wake. (It also wakes when a song is due to end, and more often
    // while the analyzer reads the mix.)
    virtual int wakesPerSecond() const { return 10; }
};

class PacedOutput : public AudioOutput {
public:
    // With manualClock, start() opens the sink but starts no thread: advance() renders instead.
    PacedOutput(std::unique_ptr<FrameSink> sink, bool manualClock);
    ~PacedOutput() override;

    bool start(MixFeed& mixer, int bufferMs) override;
    void stop() override;
    // Manual clock: mixes and writes exactly `frames` frames, decoding on the calling thread.
    void advance(std::int64_t frames);

private:
    void run();

    std::unique_ptr<FrameSink> sink_;
    bool manualClock_;
    MixFeed* mixer_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::mutex sleepMutex_; // with sleep_: stop() cuts the thread's sleep short
    std::condition_variable sleep_;
    std::vector<float> buffer_;
};

class NullSink : public FrameSink {
public:
    bool open(int, bool) override { return true; }
    void write(const float*, int) override {}
    // Nothing hears it: the mix only has to keep the songs' positions, a quarter second apart.
    int wakesPerSecond() const override { return 4; }
};

} // namespace velloria::sound
