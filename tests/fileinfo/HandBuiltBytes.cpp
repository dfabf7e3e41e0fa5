/*
 * Assembles ID3 tags and MPEG frames as byte strings. The frame builders put an id and a size
 * before their content; callers join such frames into a body, and Id3v2 puts the tag header before
 * it. Sizes are measured from the content unless a caller of Frame23 or Id3v2 passes its own,
 * which is how a damaged length gets in.
 */
#include "HandBuiltBytes.h"

namespace {

QByteArray BigEndian(quint32 value, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
    return out;
}

// Seven bits go into each byte, leaving the top bit clear: 200 becomes 00 00 01 48. Bits above the
// 28th are lost.
QByteArray Synchsafe(quint32 value) {
    return QByteArray{} + char((value >> 21) & 0x7F) + char((value >> 14) & 0x7F) +
           char((value >> 7) & 0x7F) + char(value & 0x7F);
}

QByteArray Field(const QByteArray& text, int length) {
    QByteArray field = text.left(length);
    field.append(length - field.size(), '\0');
    return field;
}

} // namespace

QByteArray TextContent(char encoding, const QByteArray& text) {
    return QByteArray(1, encoding) + text;
}

QByteArray Frame22(const char* id, const QByteArray& content) {
    return QByteArray(id, 3) + BigEndian(content.size(), 3) + content;
}

QByteArray Frame23(const char* id, const QByteArray& content, qint64 size, int flags) {
    return QByteArray(id, 4) + BigEndian(size < 0 ? content.size() : size, 4) + BigEndian(flags, 2) + content;
}

QByteArray Frame24(const char* id, const QByteArray& content, int flags) {
    return QByteArray(id, 4) + Synchsafe(content.size()) + BigEndian(flags, 2) + content;
}

QByteArray Id3v2(int version, int flags, const QByteArray& body, qint64 size) {
    return QByteArray("ID3") + char(version) + char(0) + char(flags) +
           Synchsafe(size < 0 ? body.size() : size) + body;
}

QByteArray Id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                 const QByteArray& year, const QByteArray& comment30) {
    // 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes; the last is the genre, where 255 means none.
    return QByteArray("TAG") + Field(title, 30) + Field(artist, 30) + Field(album, 30) + Field(year, 4) +
           Field(comment30, 30) + char(255);
}

QByteArray Frames(const QByteArray& header, int frameLength, int count) {
    QByteArray frame = header;
    frame.append(frameLength - header.size(), '\0');
    return frame.repeated(count);
}
