#include "settings/SettingsFile.h"

#include "core/Player.h"

void SettingsFile::ReadStartupSettings() {}

void SettingsFile::SaveSettings(bool, const QString&, const QString&, const QString&, bool) {}

void SettingsFile::LoadSettings(const QString&) {}
