// The MIDI library's only exported symbol.
#include "DecoderTable.h"
#include "MidiSource.h"

namespace {

std::unique_ptr<velloria::sound::MusicSource> openMidi(const std::vector<unsigned char>& data, int mixRate) {
    return velloria::sound::MidiSource::open(data, mixRate);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const velloria::sound::DecoderTable*
velloria_midi_decoders(int interfaceLevel) {
    // Only the middle entry is filled, since this library opens nothing but MIDI data.
    static const velloria::sound::DecoderTable table{nullptr, openMidi, nullptr};
    // The level must match exactly; otherwise the caller gets null and no table to misread.
    return interfaceLevel == velloria::sound::DecoderInterfaceLevel ? &table : nullptr;
}
