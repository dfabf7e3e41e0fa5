// Bringing the sound engine up, restarting it while a song keeps going, and the device list.
#pragma once

#include "playback/SoundLibraryLoader.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace velloria {
class SoundLibrary;
}
class Player;

class SoundSetup {
public:
    explicit SoundSetup(Player& player) : p_(player) {}
    ~SoundSetup();
    SoundSetup(const SoundSetup&) = delete;
    SoundSetup& operator=(const SoundSetup&) = delete;

    // Start-up form (showVersion true): loads the engine library, shows its version on the splash
    // window and initialises the output; returns false after the failure path when it cannot be
    // loaded. With false: re-initialises the loaded engine.
    bool InitSound(bool showVersion);
    // Restarts the engine with the current OutputMode and SoundCard, resuming what played.
    void OutputChange();

    // The entries of the device list, and whether the list can be used (false: only "<None>").
    struct DeviceList {
        QStringList names;
        bool enabled = false;
    };
    DeviceList FillDeviceList();

    // "FMod Version $..." for a version number.
    static QString VersionText(float version);

    velloria::SoundLibrary* Library() const { return library_; }
    // Letters of the CD drives ("" when none or when the engine library cannot be loaded). Asked
    // before the engine is initialised, so it loads the library without setting it up.
    QString CdDriveLetters();
    // Tests hand in an engine of their own instead of loading the library.
    void UseLibrary(velloria::SoundLibrary* library) { library_ = library; }
    // Folder the engine library is loaded from (the executable's folder).
    QString LibraryFolder;
    // Where the WAV file writer output writes (BasePath + "wav" unless set).
    QString WavWriterPath() const;
    // Autodetect found no sound device: the engine plays to no output, and nothing is heard.
    bool NoDevice() const { return noDevice_; }

    static constexpr int MixRate = 44001;
    static constexpr int Channels = 256;
    static constexpr int BufferMs = 400;

private:
    void FailurePath();
    // The engine's news that a song has been played to its end (any engine thread): handed to the
    // clock's thread, where the playback clock decides about it.
    static void EndReported(void* context, int kind, int id);

    Player& p_;
    SoundLibraryLoader loader_;
    velloria::SoundLibrary* library_ = nullptr;
    velloria::SoundLibrary* reporting_ = nullptr; // the engine that reports ends to this player
    bool noDevice_ = false;
    bool noDeviceTold_ = false; // the user was told once
    // Dropped when the player goes: news still queued for its thread then finds nobody to tell.
    std::shared_ptr<Player*> reportTarget_ = std::make_shared<Player*>(&p_);
};
