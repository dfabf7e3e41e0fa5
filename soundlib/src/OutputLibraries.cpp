/*
 * Maps each output family to its library file and entry point, and loads its table through
 * loadModuleTable().
 */
#include "OutputLibraries.h"

#include "ModuleLibraries.h"

#include <iterator>

namespace velloria::sound {
namespace {

// Indexed by OutputFamily.
constexpr ModuleFile Libraries[] = {
    {"libvelloria_output_pulse.so", "velloria_pulse_output"},
    {"libvelloria_output_alsa.so", "velloria_alsa_output"},
};
// Stops the build when a family lacks its row here.
static_assert(std::size(Libraries) == OutputFamilies);

} // namespace

const OutputTable* loadOutputLibrary(OutputFamily family) {
    return loadModuleTable<OutputTable>(Libraries[static_cast<std::size_t>(family)], OutputInterfaceLevel);
}

} // namespace velloria::sound
