/*
 * Converts file names between bytes and UTF-16 without losing bytes that are not UTF-8. Both
 * directions try Qt's plain conversion first and go through the name piece by piece only when it
 * holds such bytes. DecodeFileName relies on ValidSequence to tell characters from stray bytes;
 * EncodeFileName and ShownFileName find those bytes again by their code unit range, passing over
 * proper surrogate pairs.
 */
#include "base/FileName.h"

#include <QStringDecoder>

namespace {

constexpr char16_t FirstByteCode = 0xDC80; // the code unit of byte 0x80; byte b is 0xDC00 + b
constexpr char16_t LastByteCode = 0xDCFF;

// Length of the valid UTF-8 sequence at `at` and its code point, or 0 when the bytes there are not
// one (a stray continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF).
int ValidSequence(QByteArrayView bytes, qsizetype at, char32_t& codePoint) {
    const auto byte = [&](qsizetype i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(at);
    int length;
    char32_t value;
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > bytes.size()) return 0;
    for (int k = 1; k < length; ++k) {
        const unsigned char next = byte(at + k);
        if ((next & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 0x29 =
        // U+00E9.
        value = (value << 6) | (next & 0x3F);
    }
    // The smallest value that needs this length. E0 80 AF would give 0x2F, which fits one byte, so
    // it is refused: encoding it again would yield other bytes.
    const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
    codePoint = value;
    return length;
}

} // namespace

QString DecodeFileName(QByteArrayView bytes) {
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // input. ConvertInitialBom keeps a leading byte-order mark as a character, so that its bytes
    // are not lost from the name.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError()) return text;
    // The decoder has put replacement characters where the bad bytes were, so its text is dropped
    // and the bytes are read again.
    text.clear();
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size();) {
        char32_t codePoint = 0;
        const int length = ValidSequence(bytes, i, codePoint);
        if (length == 0) {
            // Byte 0xE9 becomes U+DCE9. Only one byte is passed over, so a valid sequence right
            // after it is still found.
            text += QChar(char16_t(0xDC00 + static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        if (QChar::requiresSurrogates(codePoint)) {
            text += QChar(QChar::highSurrogate(codePoint));
            text += QChar(QChar::lowSurrogate(codePoint));
        } else {
            text += QChar(char16_t(codePoint));
        }
        i += length;
    }
    return text;
}

QByteArray EncodeFileName(QStringView name) {
    bool keptBytes = false;
    // Looks for a kept byte outside surrogate pairs. The low half of a real pair may lie in the
    // same range: U+1F480 is D83D DC80, and its DC80 is no kept byte.
    for (qsizetype i = 0; i < name.size() && !keptBytes; ++i) {
        const char16_t unit = name[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
            QChar::isLowSurrogate(name[i + 1].unicode()))
            ++i;
        else
            keptBytes = unit >= FirstByteCode && unit <= LastByteCode;
    }
    if (!keptBytes) return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t unit = name[i].unicode();
        // A low half in this range gets here only when it stands alone, because the branch below
        // steps over both halves of a pair.
        if (unit >= FirstByteCode && unit <= LastByteCode) {
            bytes += static_cast<char>(unit - 0xDC00);
        } else if (QChar::isHighSurrogate(unit) && i + 1 < name.size() &&
                   QChar::isLowSurrogate(name[i + 1].unicode())) {
            bytes += name.mid(i, 2).toUtf8();
            ++i;
        } else {
            bytes += name.mid(i, 1).toUtf8();
        }
    }
    return bytes;
}

QString ShownFileName(QStringView name) {
    QString text = name.toString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        if (QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        else if (unit >= FirstByteCode && unit <= LastByteCode)
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}
