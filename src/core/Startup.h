// The start-up of the player: splash window, base path, command line and command file, settings,
// switches, sound engine, message service, hot keys, playlist, and the window's first state.
#pragma once

#include "core/FilesLock.h"
#include "core/PlayerView.h"

#include <QString>
#include <QStringList>

class Player;

// Values the start-up works out that act later.
struct StartupState {
    bool FailSaveSeen = false;    // the settings file held the line "FailSave"
    bool SpectrumAtStart = true;  // the spectrum setting as read; applied once the sound is up
    bool SpectrumAsRead = true;   // the same, kept as read when a switch keeps the analyzer off
    bool SpectrumApplied = false; // SpectrumAtStart has been applied: ShowSpectrum is the setting now
    QString CdDrives;             // one letter per CD drive, in drive order
    int GestureDX = 0;            // mouse-gesture step, twips
    int GestureDY = 0;
    bool InTray = false; // the window is hidden in the tray
};

class Startup {
public:
    explicit Startup(Player& player) : p_(player) {}

    struct Process {
        QString executablePath; // absolute path of the executable
        QStringList arguments;  // without the program name
        qint64 processId = 0;
    };

    // Runs the whole sequence. False when the player gave up (the sound engine cannot be loaded);
    // the splash window then offers "&Retry" and "&Close".
    bool Load(const Process& process);

    // Steps on their own, for the sequence and for tests.
    void WorkOutCommandLine(const Process& process); // base path, command line, command file
    void ApplyFlatStyleAndMessageMode();
    void ApplySavedWindowRectangle();
    void ApplyKioskMode();
    void DetectCdDrives();
    void ApplyMenuSwitches();
    void LoadStartupPlaylist();
    void ShowFirstWindowState();

private:
    bool RunSequence(const Process& process);
    void ShowWindow(WindowShow how);

    Player& p_;
    FilesLock filesLock_; // this player's hold on the files under BasePath
};
