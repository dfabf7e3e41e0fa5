// What an output library hands the engine. The outputs that talk to a sound server or a sound card
// (PulseAudio, ALSA) live in one library each beside the engine library, loaded the first time the
// output is listed, detected or started (see OutputLibraries.h), so that an engine set to the null
// output never maps libpulse or libasound. Each library exports one C function, declared below,
// that returns its table when the interface level is the one it was built for.
#pragma once

#include "AudioOutput.h"

#include <memory>
#include <string>
#include <vector>

namespace velloria::sound {

// Changes whenever the table, AudioOutput or MixFeed change.
constexpr int OutputInterfaceLevel = 2;

enum class OutputFamily { Pulse, Alsa };
constexpr int OutputFamilies = 2;

struct OutputTable {
    // The devices the output offers, the default first; empty when none can be used (no server
    // answers).
    std::vector<OutputDevice> (*devices)();
    // An output for the device with this id ("" for the default device), not started yet. It is
    // used and destroyed by the engine; the library stays loaded for good.
    std::unique_ptr<AudioOutput> (*makeOutput)(const std::string& device);
};

} // namespace velloria::sound

// The entry points, one per library.
extern "C" {
const velloria::sound::OutputTable* velloria_pulse_output(int interfaceLevel);
const velloria::sound::OutputTable* velloria_alsa_output(int interfaceLevel);
}
