// Opening the libraries that lie beside the engine library (decoders and outputs): with dlopen,
// from the folder the engine library was loaded from, never through the library search path.
// Each library exports one C function that takes the interface level the engine was built for
// and returns its table, or null when the library was built for another level.
#pragma once

#include <array>
#include <cstddef>

namespace velloria::sound {

// A library's file name and the name of its entry point.
struct ModuleFile {
    const char* file;
    const char* entry;
};

struct ModuleLibrary {
    void* handle = nullptr;
    void* entry = nullptr;
};

// Opens `file` from the engine library's folder and finds its function `entry`; both null (and
// nothing left open) when the library cannot be loaded or lacks the function.
ModuleLibrary openModule(const char* file, const char* entry);
void closeModule(void* handle);

// The table the library's entry point returns for `interfaceLevel`; null when there is none. A
// library of another build is closed again; a loaded one stays for good, as what it made may
// live until the process ends.
template <typename Table> const Table* loadModuleTable(const ModuleFile& library, int interfaceLevel) {
    const ModuleLibrary module = openModule(library.file, library.entry);
    if (!module.entry) return nullptr;
    const Table* table = reinterpret_cast<const Table* (*)(int)>(module.entry)(interfaceLevel);
    if (!table) closeModule(module.handle);
    return table;
}

// The libraries of one kind, one per family, each loaded by Load the first time it is asked for.
// A library is tried once; a family whose library cannot be loaded keeps a null table.
template <typename Family, typename Table, std::size_t Count, const Table* (*Load)(Family)>
class ModuleSlots {
public:
    const Table* get(Family family) {
        Slot& slot = slots_[static_cast<std::size_t>(family)];
        if (!slot.tried) {
            slot.tried = true;
            slot.table = Load(family);
        }
        return slot.table;
    }
    // The family's library has been asked for before (whether it loaded or not).
    bool tried(Family family) const { return slots_[static_cast<std::size_t>(family)].tried; }

private:
    struct Slot {
        bool tried = false;
        const Table* table = nullptr;
    };
    std::array<Slot, Count> slots_{};
};

} // namespace velloria::sound
