// The settings file (BasePath + "ini") and the preset files (BasePath + "ps0".."ps9"): the read at
// start-up, the writer both share, and applying a preset to the running player.
#pragma once

#include <QString>

class Player;
struct SettingsLine;

class SettingsFile {
public:
    explicit SettingsFile(Player& player) : p_(player) {}

    // The start-up read of BasePath + "ini". The start-up skips it under "/FAILSAVE",
    // "/NOLOADSETTINGS" and "/DEFAULT", and places the window itself afterwards.
    void ReadStartupSettings();
    // Writes BasePath + presetId in one piece (the old file stays whole when the write fails).
    // saveAll false writes OutputMode and SoundCard as 0 and, when either is not, the FailSave line.
    // An empty groupMask writes the settings file's full set (SettingsGroups). False when the file
    // could not be written.
    bool SaveSettings(bool saveAll, const QString& presetId, const QString& caption, const QString& groupMask,
                      bool xSpectrum);
    // The exit's write: the save-all write of the settings file, unless kiosk mode, "/NOSAVESETTINGS"
    // or "/NOFAILSAVE" forbids it (the fail-safe copy written at start-up then stays).
    void SaveSettingsAtExit();
    // Applies BasePath + extension (a preset file) to the running player; a missing file does nothing.
    void LoadSettings(const QString& extension);

    static QString BoolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

private:
    void ApplyStartupLine(const SettingsLine& line);
    // Applies one preset line; sets trayChanged when MinimizeToTray or ShowTrayIcon changed.
    void ApplyPresetLine(const SettingsLine& line, bool& trayChanged);

    Player& p_;
};
