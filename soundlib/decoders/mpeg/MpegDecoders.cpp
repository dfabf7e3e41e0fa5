// The MPEG audio decoder library's only exported symbol.
#include "DecoderTable.h"
#include "MpegStreamSource.h"

namespace {

std::unique_ptr<velloria::sound::StreamSource> openStream(const std::string& path, int mixRate,
                                                          bool exactLength) {
    return velloria::sound::MpegStreamSource::open(path, mixRate, exactLength);
}

} // namespace

// Gives the table only to a caller that passes the same DecoderInterfaceLevel, and null to others.
// The table is static, so the pointer stays valid as long as the library is loaded.
extern "C" __attribute__((visibility("default"))) const velloria::sound::DecoderTable*
velloria_mpeg_decoders(int interfaceLevel) {
    static const velloria::sound::DecoderTable table{openStream, nullptr, nullptr};
    return interfaceLevel == velloria::sound::DecoderInterfaceLevel ? &table : nullptr;
}
