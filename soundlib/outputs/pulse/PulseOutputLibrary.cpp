// The PulseAudio output library's only exported symbol.
#include "PulseOutput.h"
#include "outputs/OutputTable.h"

namespace {

std::unique_ptr<velloria::sound::AudioOutput> makeOutput(const std::string& device) {
    return std::make_unique<velloria::sound::PulseOutput>(device);
}

} // namespace

extern "C" __attribute__((visibility("default"))) const velloria::sound::OutputTable*
velloria_pulse_output(int interfaceLevel) {
    // Static, so the pointer handed out stays valid while the library is loaded; a caller built
    // for another interface level gets null instead of a table it might misread.
    static const velloria::sound::OutputTable table{velloria::sound::PulseOutput::devices, makeOutput};
    return interfaceLevel == velloria::sound::OutputInterfaceLevel ? &table : nullptr;
}
