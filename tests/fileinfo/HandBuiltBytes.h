// Tags and frames put together byte by byte, for layouts no tagger writes (damaged tags, old
// versions, unusual headers).
#pragma once

#include <QByteArray>

// An ID3v2 text frame's content: the encoding byte, then the text bytes as given.
QByteArray TextContent(char encoding, const QByteArray& text);

// Frames: version 2.2 (three-letter id, 24-bit size), 2.3 (32-bit size), 2.4 (synchsafe size).
// `size` < 0 writes the real content size; anything else writes that number instead.
QByteArray Frame22(const char* id, const QByteArray& content);
QByteArray Frame23(const char* id, const QByteArray& content, qint64 size = -1, int flags = 0);
QByteArray Frame24(const char* id, const QByteArray& content, int flags = 0);

// A tag header of `version` with `flags` and the body; the size written is the body's unless
// `size` says otherwise.
QByteArray Id3v2(int version, int flags, const QByteArray& body, qint64 size = -1);

// A 128-byte ID3v1 block from the 30-byte comment area `comment` (bytes 98..127, 1-based) and the
// usual fields.
QByteArray Id3v1(const QByteArray& title, const QByteArray& artist, const QByteArray& album,
                 const QByteArray& year, const QByteArray& comment30);

// `count` MPEG frames of `frameLength` bytes, each the 4-byte `header` followed by zeros.
QByteArray Frames(const QByteArray& header, int frameLength, int count);
