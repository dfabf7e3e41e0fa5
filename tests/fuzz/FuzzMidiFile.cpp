// libFuzzer target: the engine's Standard MIDI File reader, and the tempo map it builds.
#include "MidiFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes(data, data + size);
    const auto midi = velloria::sound::MidiFile::parse(bytes);
    if (!midi) return 0;
    const double length = midi->lengthMs();
    midi->tickAt(length / 2);
    midi->tickAt(length + 1000);
    midi->msAt(midi->totalTicks() / 2);
    return 0;
}
