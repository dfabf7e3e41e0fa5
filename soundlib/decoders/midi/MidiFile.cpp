/*
 * Checks a MIDI file and keeps only what timing needs: the division, the tempo changes, the length
 * in ticks and a name. Notes and other channel events are stepped over, not stored, but their
 * sizes must be right for the following events to be found. parse walks the chunks and events with
 * Reader and gives up at the first malformed one. msAt and tickAt then convert between ticks and
 * milliseconds by walking the sorted tempo list.
 */
#include "MidiFile.h"

#include <algorithm>

namespace velloria::sound {
namespace {

// A big-endian cursor that never passes its end: at_ stays at or below size_, so size_ - at_
// cannot wrap around.
class Reader {
public:
    Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool atEnd() const { return at_ >= size_; }
    bool read(std::uint32_t& value, int bytes) {
        if (size_ - at_ < static_cast<std::size_t>(bytes)) return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | data_[at_++];
        return true;
    }
    // Seven bits a byte, highest first, with the top bit set on all but the last: 0x81 0x48 gives
    // 1 * 128 + 72 = 200. A fourth byte that still asks for more is an error.
    bool readVariable(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (atEnd()) return false;
            const unsigned char byte = data_[at_++];
            value = (value << 7) | (byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }
    bool skip(std::size_t bytes) {
        if (size_ - at_ < bytes) return false;
        at_ += bytes;
        return true;
    }
    const unsigned char* here() const { return data_ + at_; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

} // namespace

std::optional<MidiFile> MidiFile::parse(const std::vector<unsigned char>& data) {
    Reader file(data.data(), data.size());
    std::uint32_t id = 0, length = 0, format = 0, tracks = 0, division = 0;
    if (!file.read(id, 4) || id != 0x4D546864 || !file.read(length, 4) || length < 6) return std::nullopt;
    // The three fields take six bytes; a longer header is allowed and its rest skipped.
    if (!file.read(format, 2) || !file.read(tracks, 2) || !file.read(division, 2) || !file.skip(length - 6))
        return std::nullopt;
    // The top bit of the division marks time-code timing, which the tempo arithmetic here cannot
    // express; zero would be a divisor in msAt.
    if (format > 2 || tracks == 0 || division == 0 || (division & 0x8000)) return std::nullopt;
    MidiFile midi;
    midi.division_ = static_cast<int>(division);
    std::uint32_t foundTracks = 0;
    // A file with fewer tracks than its header promises is accepted as long as one is found.
    while (foundTracks < tracks && !file.atEnd()) {
        if (!file.read(id, 4) || !file.read(length, 4)) return std::nullopt;
        const unsigned char* start = file.here();
        if (!file.skip(length)) return std::nullopt;
        if (id != 0x4D54726B) continue; // unknown chunks are skipped
        ++foundTracks;
        Reader track(start, length);
        std::int64_t tick = 0;
        unsigned char status = 0;
        while (!track.atEnd()) {
            std::uint32_t delta = 0, byte = 0;
            if (!track.readVariable(delta) || !track.read(byte, 1)) return std::nullopt;
            tick += delta;
            if (byte & 0x80) {
                status = static_cast<unsigned char>(byte);
            } else {
                if (!status || status >= 0xF0) return std::nullopt; // running status needs a channel event
                // Running status: the byte just read is the first data byte.
                if ((status & 0xF0) != 0xC0 && (status & 0xF0) != 0xD0 && !track.skip(1)) return std::nullopt;
                continue;
            }
            if (status == 0xFF) {
                std::uint32_t type = 0, size = 0;
                if (!track.read(type, 1) || !track.readVariable(size)) return std::nullopt;
                const unsigned char* payload = track.here();
                if (!track.skip(size)) return std::nullopt;
                if (type == 0x51 && size == 3) {
                    // The bytes 0x07 0xA1 0x20 give 500000 microseconds a quarter note. Zero is
                    // dropped because tickAt divides by the tempo.
                    const int tempo = (payload[0] << 16) | (payload[1] << 8) | payload[2];
                    if (tempo > 0) midi.tempos_.push_back({tick, tempo});
                } else if (type == 0x03 && foundTracks == 1 && midi.name_.empty() && tick == 0) {
                    midi.name_.assign(reinterpret_cast<const char*>(payload), size);
                } else if (type == 0x2F) {
                    // Leaves the event loop; anything after it in the chunk is ignored, as the
                    // file reader already stands behind the chunk.
                    break;
                }
                // A meta event ends running status, so a data byte right after it is refused.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                std::uint32_t size = 0;
                if (!track.readVariable(size) || !track.skip(size)) return std::nullopt;
                status = 0;
            } else if (status >= 0xF1) {
                return std::nullopt; // system common and real-time messages do not belong in files
            } else {
                const int dataBytes = ((status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0) ? 1 : 2;
                if (!track.skip(static_cast<std::size_t>(dataBytes))) return std::nullopt;
            }
        }
        // The longest track sets the length of the song.
        midi.totalTicks_ = std::max(midi.totalTicks_, tick);
    }
    // The synthesizer counts ticks in an int.
    if (foundTracks == 0 || midi.totalTicks_ <= 0 || midi.totalTicks_ > 0x7FFFFFFF) return std::nullopt;
    // Tempo events may come from several tracks. The stable order keeps those on one tick as they
    // were read, and the last of them takes effect.
    std::stable_sort(midi.tempos_.begin(), midi.tempos_.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    return midi;
}

// Adds up the stretches of constant tempo before the tick. With division 480 and a change to
// 250000 at tick 960, tick 1440 is 1000 ms + 250 ms = 1250 ms.
double MidiFile::msAt(std::int64_t tick) const {
    double ms = 0;
    std::int64_t from = 0;
    int tempo = 500000; // 120 beats per minute until the first tempo event
    for (const auto& change : tempos_) {
        if (change.tick >= tick) break;
        ms += static_cast<double>(change.tick - from) * tempo / division_ / 1000.0;
        from = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    return ms + static_cast<double>(tick - from) * tempo / division_ / 1000.0;
}

// The reverse walk: with the same tempos, 1250 ms passes the change at 1000 ms and adds 250 * 1000
// * 480 / 250000 = 480 ticks to 960, giving 1440. Fractions of a tick are cut off, and the result
// never exceeds totalTicks_.
std::int64_t MidiFile::tickAt(double ms) const {
    double at = 0;
    std::int64_t from = 0;
    int tempo = 500000;
    for (const auto& change : tempos_) {
        const double next = at + static_cast<double>(change.tick - from) * tempo / division_ / 1000.0;
        if (next > ms) break;
        at = next;
        from = change.tick;
        tempo = change.microsecondsPerQuarter;
    }
    return std::min(totalTicks_, from + static_cast<std::int64_t>((ms - at) * 1000.0 * division_ / tempo));
}

} // namespace velloria::sound
