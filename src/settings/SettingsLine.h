// One line of the settings file or of a preset file: "Key=value", or a key alone.
#pragma once

#include "settings/Settings.h"

#include <QString>
#include <optional>

struct SettingsLine {
    QString key;              // everything before the first "=", upper-cased, not trimmed
    QString text;             // everything after the first "=" (DisabledFiles uses it as it stands)
    std::optional<int> value; // the number at the start of `text`, rounded; none when out of 32-bit range

    bool Is(const char* upperKey) const { return key == QLatin1String(upperKey); }
    // Booleans: exactly 1 is true, everything else false.
    bool IsOne() const { return value == 1; }
    bool InRange(int low, int high) const { return value && *value >= low && *value <= high; }
};

SettingsLine ParseSettingsLine(const QString& line);

// A DisabledFiles value as it is stored: seven characters, missing ones "0"; everything refused
// ("1111111") never stands and becomes "1011111" (MP2/MP3 admitted).
QString NormalisedDisabledFiles(const QString& text);
