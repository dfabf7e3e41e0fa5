// eText as the default title template shows a tag: artist, " - ", title, a line break, then year,
// ", ", album, " (Track ", track, ")". "???" stands for a field the tag does not fill.
#pragma once

#include <QString>

inline const QString Unfilled = QStringLiteral("???");

inline QString Shown(const QString& artist, const QString& title, const QString& year = Unfilled,
                     const QString& album = Unfilled, const QString& track = Unfilled) {
    return artist + " - " + title + "\n" + year + ", " + album + " (Track " + track + ")";
}
