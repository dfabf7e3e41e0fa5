#include "ModuleLibraries.h"

#include <dlfcn.h>
#include <string>

namespace velloria::sound {
namespace {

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

ModuleLibrary openModule(const char* file, const char* entry) {
    static const std::string folder = engineFolder();
    if (folder.empty()) return {};
    void* handle = dlopen((folder + file).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return {};
    void* address = dlsym(handle, entry);
    if (!address) {
        dlclose(handle);
        return {};
    }
    return {handle, address};
}

void closeModule(void* handle) {
    dlclose(handle);
}

} // namespace velloria::sound
