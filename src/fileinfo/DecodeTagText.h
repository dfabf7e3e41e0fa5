// Turns the bytes of a tag field into the text shown for it.
#pragma once

#include <QByteArrayView>
#include <QString>

// Text encodings as an ID3v2 text frame names them in its first byte (ID3v1 fields are Latin-1).
enum TagTextEncoding : int {
    Latin1Encoding = 0,
    Utf16Encoding = 1, // with a byte-order mark
    Utf16BigEndianEncoding = 2,
    Utf8Encoding = 3,
};

// The field's text: decoded by its encoding (bytes that begin with the mark FF FE are
// little-endian UTF-16 whatever the encoding says), cut before the first NUL (a field may hold
// several values; the first is shown) and without trailing blanks. An empty field gives "???"
// (text 99).
QString DecodeTagText(QByteArrayView bytes, int encoding = Latin1Encoding);
