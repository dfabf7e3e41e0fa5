/*
 * Opens the engine library once and hands out the same engine pointer until it is unloaded. A load
 * resolves the file, opens it, looks up the entry point and asks that for the engine. A failure on
 * the way leaves a message in the error text and returns null with no handle kept, so the next
 * call tries again from the start.
 */
#include "playback/SoundLibraryLoader.h"

#include "velloria/SoundLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <dlfcn.h>

velloria::SoundLibrary* SoundLibraryLoader::Load(const QString& executableFolder) {
    if (library_) return library_;
    const QByteArray override = qgetenv("VELLORIA_SOUNDLIB");
    const QString file = override.isEmpty() ? QDir(executableFolder).filePath(QLatin1String(LibraryFileName))
                                            : QString::fromLocal8Bit(override);
    // A path with a "/" makes dlopen take exactly this file, never one from the library search path.
    const QString absolute = QFileInfo(file).absoluteFilePath();
    // RTLD_NOW makes a library with unresolved functions fail here, with a message, instead of at
    // a later call.
    handle_ = dlopen(QFile::encodeName(absolute).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* e = dlerror();
        error_ = e ? QString::fromLocal8Bit(e) : QStringLiteral("cannot load %1").arg(absolute);
        return nullptr;
    }
    auto entry = reinterpret_cast<VelloriaSoundEntryPoint>(dlsym(handle_, "velloria_sound_library"));
    library_ = entry ? entry(VelloriaSoundInterfaceLevel) : nullptr;
    if (!library_) {
        error_ = entry ? QStringLiteral("%1 has another interface level").arg(absolute)
                       : QStringLiteral("%1 has no sound engine entry point").arg(absolute);
        Unload();
    }
    return library_;
}

void SoundLibraryLoader::Unload() {
    library_ = nullptr;
    if (handle_) dlclose(handle_);
    handle_ = nullptr;
}
