// The tracker module library's only exported symbol.
#include "DecoderTable.h"
#include "ModuleSource.h"

namespace {

// Adapts the class's factory to the function pointer the table holds.
std::unique_ptr<velloria::sound::MusicSource> openModule(const std::vector<unsigned char>& data,
                                                         int mixRate) {
    return velloria::sound::ModuleSource::open(data, mixRate);
}

} // namespace

// Gives null for any interface level but the compiled one. The table is static, so the caller gets
// a pointer it must not free.
extern "C" __attribute__((visibility("default"))) const velloria::sound::DecoderTable*
velloria_tracker_decoders(int interfaceLevel) {
    static const velloria::sound::DecoderTable table{nullptr, openModule, nullptr};
    return interfaceLevel == velloria::sound::DecoderInterfaceLevel ? &table : nullptr;
}
