// OutputLibraries for a program that has the whole engine and every output compiled in (the
// fuzzer): the tables come straight from the entry points, nothing is loaded.
#include "OutputLibraries.h"

namespace velloria::sound {

const OutputTable* loadOutputLibrary(OutputFamily family) {
    switch (family) {
    case OutputFamily::Pulse:
        return velloria_pulse_output(OutputInterfaceLevel);
    case OutputFamily::Alsa:
        return velloria_alsa_output(OutputInterfaceLevel);
    }
    return nullptr;
}

} // namespace velloria::sound
