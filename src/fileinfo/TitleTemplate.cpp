/*
 * Collects tag values by field and puts them into the title template. The template text is cut
 * once into literal and field pieces, which Result walks in order; Tags hands out the same values
 * without the template. Both read the slots that Fill sets, so a reader fills first and asks
 * afterwards.
 */
#include "fileinfo/TitleTemplate.h"

#include "base/TextTable.h"

#include <vector>

namespace {

// A piece of the template: literal text, or the place of a field.
struct Piece {
    QString literal;
    int field = -1;
};

int FieldOfLetter(QChar letter) {
    switch (letter.toUpper().unicode()) {
    case u'A':
        return static_cast<int>(TagField::Artist);
    case u'T':
        return static_cast<int>(TagField::Title);
    case u'L':
        return static_cast<int>(TagField::Album);
    case u'N':
        return static_cast<int>(TagField::Track);
    case u'Y':
        return static_cast<int>(TagField::Year);
    default:
        return -1;
    }
}

std::vector<Piece> ParseTemplate(const QString& text) {
    std::vector<Piece> pieces;
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A "$" marks a field only before a known letter; in "$X" or at the end of the text it
        // stays literal. "$A - $T" becomes three pieces: artist, " - ", title.
        const int field = text[i] == u'$' && i + 1 < text.size() ? FieldOfLetter(text[i + 1]) : -1;
        if (field >= 0) {
            if (!literal.isEmpty()) pieces.push_back({literal, -1});
            literal.clear();
            pieces.push_back({QString(), field});
            ++i;
        } else {
            literal += text[i] == u'|' ? QChar(TitleLineBreak) : text[i];
        }
    }
    if (!literal.isEmpty()) pieces.push_back({literal, -1});
    return pieces;
}

const std::vector<Piece>& Pieces() {
    // Parsed on the first call and kept until the program ends.
    static const std::vector<Piece> pieces = ParseTemplate(Text(98));
    return pieces;
}

} // namespace

void TitleTemplate::Fill(TagField field, const QString& value) {
    auto& slot = values_[static_cast<int>(field)];
    // The test is for presence, not for content: an empty first value also blocks later ones, and
    // Result then shows nothing there instead of text 99.
    if (!slot) slot = value;
}

SongTags TitleTemplate::Tags() const {
    auto value = [this](TagField field) { return values_[static_cast<int>(field)].value_or(QString()); };
    SongTags tags;
    tags.Artist = value(TagField::Artist);
    tags.Title = value(TagField::Title);
    tags.Album = value(TagField::Album);
    const QString track = value(TagField::Track).trimmed();
    // Reading stops at the first character that is no digit, such as the slash in "7/12". No digit
    // is added once the number has reached 100000, which keeps a long run of digits from
    // overflowing it.
    for (qsizetype i = 0; i < track.size() && track[i].isDigit() && tags.Track < 100000; ++i)
        tags.Track = tags.Track * 10 + track[i].digitValue();
    return tags;
}

QString TitleTemplate::Result() const {
    const QString unknown = Text(99);
    QString result;
    for (const Piece& piece : Pieces()) {
        if (piece.field < 0)
            result += piece.literal;
        else
            result += values_[piece.field] ? *values_[piece.field] : unknown;
    }
    return result;
}
