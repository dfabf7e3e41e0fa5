// DecodeTagText on byte layouts that taggers rarely write but files carry.
#include "fileinfo/DecodeTagText.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

// The rows without a mark show the byte-order rule: 00 42 00 61 starts with a zero byte and is
// read big-endian, 42 00 61 00 little-endian, and both give "Ba". An odd last byte is dropped:
// after the mark, 42 00 61 gives "B".
TEST(DecodeTagText, MarksTerminatorsAndBlanks) {
    const struct {
        const char* name;
        // Rows with a NUL inside need the explicit length, as a plain literal would end there:
        // "Band\0junk" is 4 + 1 + 4 = 9 bytes. Literals are split after \xFE where a B follows,
        // which would otherwise be read as another hex digit.
        QByteArray bytes;
        int encoding;
        QString text;
    } cases[] = {
        {"Latin-1 up to the first NUL", QByteArray("Band\0junk", 9), Latin1Encoding, "Band"},
        {"trailing blanks go", "Band   ", Latin1Encoding, "Band"},
        {"empty shows ???", "", Latin1Encoding, "???"},
        {"only blanks show ???", "    ", Latin1Encoding, "???"},
        {"Latin-1 letters", "\xE9t\xE9", Latin1Encoding, "été"},
        {"FF FE marks little-endian UTF-16 whatever the encoding byte says",
         QByteArray("\xFF\xFE"
                    "B\0a\0n\0d\0",
                    10),
         Latin1Encoding, "Band"},
        {"UTF-16 ends at a NUL character",
         QByteArray("\xFF\xFE"
                    "B\0\0\0x\0",
                    8),
         Utf16Encoding, "B"},
        {"UTF-16 big-endian mark", QByteArray("\xFE\xFF\0B\0a", 6), Utf16Encoding, "Ba"},
        {"UTF-16 without mark, big-endian by its first byte", QByteArray("\0B\0a", 4), Utf16Encoding, "Ba"},
        {"UTF-16 without mark, little-endian otherwise", QByteArray("B\0a\0", 4), Utf16Encoding, "Ba"},
        {"UTF-16 with an odd last byte",
         QByteArray("\xFF\xFE"
                    "B\0a",
                    5),
         Utf16Encoding, "B"},
        {"UTF-16 big-endian without mark", QByteArray("\x04\x14\x04\x30", 4), Utf16BigEndianEncoding, "Да"},
        {"UTF-8 with byte-order mark", "\xEF\xBB\xBFR\xC3\xB3s", Utf8Encoding, "Rós"},
        {"UTF-8 keeps the first of several values", QByteArray("One\0Two", 7), Utf8Encoding, "One"},
    };
    for (const auto& c : cases) {
        // Names the row in a failure message; EXPECT_EQ lets the remaining rows run.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeTagText(c.bytes, c.encoding), c.text);
    }
}

} // namespace
