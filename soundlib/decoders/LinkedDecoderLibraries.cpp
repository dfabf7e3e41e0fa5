// DecoderLibraries for a program that has the whole engine and every decoder compiled in (the
// fuzzer): the tables come straight from the entry points, nothing is loaded.
#include "DecoderLibraries.h"

namespace velloria::sound {

const DecoderTable* loadDecoderLibrary(DecoderFamily family) {
    switch (family) {
    case DecoderFamily::Stream:
        return velloria_stream_decoders(DecoderInterfaceLevel);
    case DecoderFamily::Tracker:
        return velloria_tracker_decoders(DecoderInterfaceLevel);
    case DecoderFamily::Midi:
        return velloria_midi_decoders(DecoderInterfaceLevel);
    case DecoderFamily::Cd:
        return velloria_cd_decoders(DecoderInterfaceLevel);
    case DecoderFamily::Mpeg:
        return velloria_mpeg_decoders(DecoderInterfaceLevel);
    }
    return nullptr;
}

} // namespace velloria::sound
