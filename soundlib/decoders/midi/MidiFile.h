// Reads what the engine needs from a Standard MIDI File before handing it to the synthesizer: that
// it is well formed, its length in ticks and in milliseconds (from its tempo map), the tick at a
// given time, and its name (the first track's name event).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velloria::sound {

class MidiFile {
public:
    static std::optional<MidiFile> parse(const std::vector<unsigned char>& data);

    std::int64_t totalTicks() const { return totalTicks_; }
    double lengthMs() const { return msAt(totalTicks_); }
    double msAt(std::int64_t tick) const;
    std::int64_t tickAt(double ms) const;
    const std::string& name() const { return name_; }

private:
    struct TempoChange {
        std::int64_t tick;
        int microsecondsPerQuarter;
    };

    int division_ = 96; // ticks per quarter note (SMPTE timing is refused)
    std::int64_t totalTicks_ = 0;
    std::vector<TempoChange> tempos_;
    std::string name_;
};

} // namespace velloria::sound
