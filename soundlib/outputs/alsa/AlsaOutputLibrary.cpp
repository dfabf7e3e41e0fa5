// The ALSA output library's only exported symbol.
#include "AlsaOutput.h"
#include "outputs/OutputTable.h"

namespace {

// An empty device name is passed on as it is; the AlsaOutput constructor turns it into "default".
std::unique_ptr<velloria::sound::AudioOutput> makeOutput(const std::string& device) {
    return std::make_unique<velloria::sound::AlsaOutput>(device);
}

} // namespace

// Any other interface level gets null; the static table is shared by all callers.
extern "C" __attribute__((visibility("default"))) const velloria::sound::OutputTable*
velloria_alsa_output(int interfaceLevel) {
    static const velloria::sound::OutputTable table{velloria::sound::AlsaOutput::devices, makeOutput};
    return interfaceLevel == velloria::sound::OutputInterfaceLevel ? &table : nullptr;
}
