// The title template (text 98, "$A - $T|$Y, $L (Track $N)" by default) that tag readers fill.
// "$A" artist, "$T" title, "$L" album, "$N" track, "$Y" year, in either letter case; "|" is a line
// break. The first value given for a field fills every place of that field; later values of the
// same field are ignored. Fields that stay empty show "???" (text 99).
#pragma once

#include "fileinfo/FileInfoDisplay.h"

#include <QString>
#include <array>
#include <optional>

enum class TagField : int { Artist = 0, Title, Album, Track, Year };

// The line break that "|" stands for in the shown text.
inline constexpr char16_t TitleLineBreak = u'\n';

class TitleTemplate {
public:
    // Fills `field` unless an earlier value did; an empty value gives an empty field.
    void Fill(TagField field, const QString& value);
    // The template with the values put in and "???" for the fields without one.
    QString Result() const;
    // The values given, field by field.
    SongTags Tags() const;

private:
    std::array<std::optional<QString>, 5> values_;
};
