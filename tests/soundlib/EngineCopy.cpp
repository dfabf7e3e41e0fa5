/*
 * Builds a scratch folder around a copy of the engine library and loads the engine from there. The
 * constructor copies the engine, the add methods put other libraries or junk beside it, and the
 * first engine() call loads it and keeps the pointer for later calls. Add the libraries before
 * using the engine, since a library is tried only once.
 */
#include "EngineCopy.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace soundcheck {
namespace {

namespace fs = std::filesystem;

std::string builtLibrary(const std::string& name) {
    const char* bin = std::getenv("VELLORIA_BIN");
    return std::string(bin ? bin : ".") + "/lib" + name + ".so";
}

} // namespace

EngineCopy::EngineCopy() {
    fs::copy_file(builtLibrary("velloria_sound"), dir_.path("libvelloria_sound.so"));
}

EngineCopy::~EngineCopy() {
    // Runs before the members are destroyed, so the library is closed while its folder still
    // exists. The engine reference is dead after this.
    if (handle_) dlclose(handle_);
}

void EngineCopy::addLibrary(const std::string& built, const std::string& as) {
    fs::copy_file(builtLibrary(built), dir_.path("lib" + (as.empty() ? built : as) + ".so"));
}

void EngineCopy::addGarbage(const std::string& as) {
    std::ofstream(dir_.path("lib" + as + ".so")) << "not a shared library\n";
}

velloria::SoundLibrary& EngineCopy::engine() {
    if (!engine_) {
        handle_ = dlopen(dir_.path("libvelloria_sound.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle_) throw std::runtime_error(dlerror());
        auto entry = reinterpret_cast<VelloriaSoundEntryPoint>(dlsym(handle_, "velloria_sound_library"));
        if (!entry) throw std::runtime_error("the engine library lacks its entry point");
        engine_ = entry(VelloriaSoundInterfaceLevel);
        if (!engine_) throw std::runtime_error("the engine library refuses this interface level");
    }
    return *engine_;
}

} // namespace soundcheck
