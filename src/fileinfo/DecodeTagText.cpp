/*
 * Decodes a tag field in three stages: pick a decoder, cut at the first zero, strip trailing
 * blanks. The UTF-16 paths stop at a zero unit while decoding; the one-byte paths and UTF-8 cut
 * the raw bytes first through BeforeNul. A result left empty is replaced by text 99, so callers
 * get a placeholder for a blank field.
 */
#include "fileinfo/DecodeTagText.h"

#include "base/TextTable.h"

namespace {

QString DecodeUtf16(QByteArrayView bytes, bool bigEndian) {
    QString text;
    text.reserve(bytes.size() / 2);
    // The bound i + 1 drops an odd last byte instead of reading past the view.
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        const char16_t unit = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
        if (unit == 0) break;
        text += QChar(unit);
    }
    return text;
}

// UTF-16 text that may begin with a byte-order mark. Without one, text whose first byte is 0 and
// second is not reads as big-endian (Latin letters then start with 0), anything else as
// little-endian, the order most writers use.
QString DecodeMarkedUtf16(QByteArrayView bytes, bool defaultBigEndian) {
    if (bytes.size() >= 2) {
        const auto first = static_cast<unsigned char>(bytes[0]);
        const auto second = static_cast<unsigned char>(bytes[1]);
        if (first == 0xFF && second == 0xFE) return DecodeUtf16(bytes.sliced(2), false);
        if (first == 0xFE && second == 0xFF) return DecodeUtf16(bytes.sliced(2), true);
        // A caller's big-endian default is kept; the guess is made only for encoding 1. Bytes 00
        // 41 then give U+0041, "A", where little-endian order would give U+4100.
        if (!defaultBigEndian) defaultBigEndian = first == 0 && second != 0;
    }
    return DecodeUtf16(bytes, defaultBigEndian);
}

QByteArrayView BeforeNul(QByteArrayView bytes) {
    const qsizetype nul = bytes.indexOf('\0');
    return nul < 0 ? bytes : bytes.first(nul);
}

} // namespace

QString DecodeTagText(QByteArrayView bytes, int encoding) {
    QString text;
    const bool littleEndianMark = bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                                  static_cast<unsigned char>(bytes[1]) == 0xFE;
    if (littleEndianMark || encoding == Utf16Encoding) {
        text = DecodeMarkedUtf16(bytes, false);
    } else if (encoding == Utf16BigEndianEncoding) {
        text = DecodeMarkedUtf16(bytes, true);
    } else if (encoding == Utf8Encoding) {
        QByteArrayView utf8 = BeforeNul(bytes);
        if (utf8.startsWith("\xEF\xBB\xBF")) utf8 = utf8.sliced(3);
        text = QString::fromUtf8(utf8);
    } else {
        text = QString::fromLatin1(BeforeNul(bytes));
    }
    // Only U+0020 is stripped, and only at the end. A field of 30 blanks shrinks to length 0 and
    // so counts as empty below.
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ')
        --length;
    text.truncate(length);
    return text.isEmpty() ? Text(99) : text;
}
