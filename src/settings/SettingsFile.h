// The settings file (BasePath + "ini") and the preset files: reading at start-up, writing, and
// applying a preset to the running player.
#pragma once

#include <QString>

class Player;

class SettingsFile {
public:
    explicit SettingsFile(Player& player) : p_(player) {}

    // The start-up read (unless "/FAILSAVE", "/NOLOADSETTINGS" or "/DEFAULT"), then the window placement.
    void ReadStartupSettings();
    // Writes BasePath + presetId. An empty groupMask writes the settings file's full set.
    void SaveSettings(bool saveAll, const QString& presetId, const QString& caption, const QString& groupMask,
                      bool xSpectrum);
    // Applies BasePath + extension (a preset file) to the running player.
    void LoadSettings(const QString& extension);

    static QString BoolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

private:
    Player& p_;
};
