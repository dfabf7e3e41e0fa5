// Loads the sound engine library with dlopen: from the executable's folder, or from the file named
// by VELLORIA_SOUNDLIB. A loaded engine is process-wide and owns threads: it is closed by the player
// (FSOUND_Close) and its library stays mapped until the process ends.
#pragma once

#include <QString>

namespace velloria {
class SoundLibrary;
}

class SoundLibraryLoader {
public:
    // The engine, or null when the library is missing or unusable (Error() tells why).
    velloria::SoundLibrary* Load(const QString& executableFolder);
    void Unload();
    const QString& Error() const { return error_; }

    static constexpr const char* LibraryFileName = "libvelloria_sound.so";

private:
    void* handle_ = nullptr;
    velloria::SoundLibrary* library_ = nullptr;
    QString error_;
};
