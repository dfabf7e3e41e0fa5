// The text of the settings file and of the preset files: one "Key=value" line per setting, always
// in the same order, each only when its group is chosen.
#pragma once

#include "settings/Settings.h"

#include <QString>
#include <initializer_list>

class TextFileWriter;

// A group mask: 24 characters, character n (1-based) of code 1 when group n is written, code 0 when
// not. Group 1 is what belongs to one machine (never in a preset); group 2 is the preset's name.
namespace SettingsGroups {
constexpr int Count = 24;
// The settings file's full set: group 1 on, group 2 (the name) off, groups 3 to 24 on.
QString Full();
// A mask with exactly these groups on.
QString Only(std::initializer_list<int> groups);
} // namespace SettingsGroups

struct SettingsWrite {
    bool saveAll = false;   // the real OutputMode and SoundCard; false writes 0 for both (and FailSave)
    QString caption;        // the preset's name (group 2)
    QString groupMask;      // empty: the settings file's full set
    bool xSpectrum = false; // or-ed into ShowSpectrum
};

void WriteSettingsText(TextFileWriter& out, const Settings& settings, const SettingsWrite& how);
