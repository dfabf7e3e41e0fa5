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

// The file types DisabledFiles switches, one position each: WAV, MP2/MP3, OGG, WMA, tracker
// modules, MIDI, CD audio, and FLAC/Opus/AAC/WavPack.
constexpr int FileTypeCount = 8;

// A DisabledFiles value as it is stored: eight characters. A shorter value (earlier players wrote
// seven) reads as it always did, missing positions "0" and "1111111" as "1011111", and admits the
// eighth type; everything refused never stands and becomes "10111111" (MP2/MP3 admitted).
QString NormalisedDisabledFiles(const QString& text);
