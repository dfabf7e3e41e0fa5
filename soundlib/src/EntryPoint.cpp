#include "velloria/SoundLibrary.h"

extern "C" __attribute__((visibility("default"))) velloria::SoundLibrary* velloria_sound_library(int) {
    return nullptr;
}
