#include "DecoderLibraries.h"

#include <dlfcn.h>
#include <string>

namespace velloria::sound {
namespace {

struct LibraryFile {
    const char* file;
    const char* entry;
};

// Indexed by DecoderFamily.
constexpr LibraryFile Libraries[] = {
    {"libvelloria_sound_stream.so", "velloria_stream_decoders"},
    {"libvelloria_sound_tracker.so", "velloria_tracker_decoders"},
    {"libvelloria_sound_midi.so", "velloria_midi_decoders"},
    {"libvelloria_sound_cd.so", "velloria_cd_decoders"},
};

// The folder holding the engine library, found from the address of this function; empty when it
// cannot be told (then nothing is loaded: a bare name would make dlopen search the library path).
std::string engineFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&engineFolder), &info) == 0 || !info.dli_fname) return {};
    const std::string path = info.dli_fname;
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

const DecoderTable* DecoderLibraries::load(DecoderFamily family) {
    static const std::string folder = engineFolder();
    if (folder.empty()) return nullptr;
    const LibraryFile& library = Libraries[static_cast<std::size_t>(family)];
    void* handle = dlopen((folder + library.file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    const auto entry = reinterpret_cast<const DecoderTable* (*)(int)>(dlsym(handle, library.entry));
    const DecoderTable* table = entry ? entry(DecoderInterfaceLevel) : nullptr;
    // A library of another build is closed again; a loaded one stays for good, as the sources it
    // made may live until the process ends.
    if (!table) dlclose(handle);
    return table;
}

} // namespace velloria::sound
