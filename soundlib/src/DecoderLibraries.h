// The decoder libraries, each loaded when a song of its family is first opened: with dlopen, from
// the folder the engine library was loaded from, on the calling (UI) thread, never on an audio or
// decode thread. A library is tried once; when it cannot be loaded, the songs of its family fail
// to open, like unreadable files. Loaded libraries stay loaded until the process ends.
#pragma once

#include "DecoderTable.h"

#include <array>

namespace velloria::sound {

class DecoderLibraries {
public:
    // Null when the family's library cannot be loaded.
    const DecoderTable* get(DecoderFamily family) {
        Slot& slot = slots_[static_cast<std::size_t>(family)];
        if (!slot.tried) {
            slot.tried = true;
            slot.table = load(family);
        }
        return slot.table;
    }
    // The family's library has been asked for before (whether it loaded or not).
    bool tried(DecoderFamily family) const { return slots_[static_cast<std::size_t>(family)].tried; }

private:
    // Defined by DecoderLibraries.cpp (dlopen), or by LinkedDecoderLibraries.cpp where the decoders
    // are compiled into the program.
    static const DecoderTable* load(DecoderFamily family);

    struct Slot {
        bool tried = false;
        const DecoderTable* table = nullptr;
    };
    std::array<Slot, 4> slots_{};
};

} // namespace velloria::sound
