// The engine library's only exported symbol.
#include "Engine.h"

extern "C" __attribute__((visibility("default"))) velloria::SoundLibrary*
velloria_sound_library(int interfaceLevel) {
    if (interfaceLevel != VelloriaSoundInterfaceLevel) return nullptr;
    static velloria::sound::Engine engine;
    return &engine;
}
