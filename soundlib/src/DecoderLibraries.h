// The decoder libraries, each loaded when a song of its family is first opened: with dlopen, from
// the folder the engine library was loaded from, on the calling (UI) thread, never on an audio or
// decode thread. A library is tried once; when it cannot be loaded, the songs of its family fail
// to open, like unreadable files. Loaded libraries stay loaded until the process ends.
#pragma once

#include "DecoderTable.h"
#include "ModuleLibraries.h"

namespace velloria::sound {

// Null when the family's library cannot be loaded. Defined by DecoderLibraries.cpp (dlopen), or by
// LinkedDecoderLibraries.cpp where the decoders are compiled into the program.
const DecoderTable* loadDecoderLibrary(DecoderFamily family);

using DecoderLibraries = ModuleSlots<DecoderFamily, DecoderTable, DecoderFamilies, loadDecoderLibrary>;

} // namespace velloria::sound
