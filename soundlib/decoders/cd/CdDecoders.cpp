// The CD audio library's only exported symbol.
#include "DecoderTable.h"
#include "ParanoiaCdSource.h"

namespace {

std::unique_ptr<velloria::sound::CdSource>
openCdTrack(const std::string& device, const velloria::sound::CdDisc& disc, int track, int mixRate) {
    return velloria::sound::ParanoiaCdSource::open(device, disc, track, mixRate);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const velloria::sound::DecoderTable*
velloria_cd_decoders(int interfaceLevel) {
    // Only the last entry is filled, since this library opens nothing but CD tracks.
    static const velloria::sound::DecoderTable table{nullptr, nullptr, openCdTrack};
    // A caller with another interface level gets null, so it never reads a table laid out
    // differently from what it expects.
    return interfaceLevel == velloria::sound::DecoderInterfaceLevel ? &table : nullptr;
}
