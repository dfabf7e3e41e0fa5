// The output libraries (PulseAudio, ALSA), each loaded the first time its output is listed,
// detected or made: with dlopen, from the folder the engine library was loaded from, on the
// calling (UI) thread. A library is tried once; when it cannot be loaded, its output counts as
// unavailable: it lists no devices and cannot be started. Loaded libraries stay loaded until the
// process ends.
#pragma once

#include "ModuleLibraries.h"
#include "outputs/OutputTable.h"

namespace velloria::sound {

// Null when the output's library cannot be loaded. Defined by OutputLibraries.cpp (dlopen), or by
// LinkedOutputLibraries.cpp where the outputs are compiled into the program.
const OutputTable* loadOutputLibrary(OutputFamily family);

using OutputLibraries = ModuleSlots<OutputFamily, OutputTable, OutputFamilies, loadOutputLibrary>;

} // namespace velloria::sound
