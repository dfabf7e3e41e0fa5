// The ID3v2 tag at the start of a file: versions 2.2, 2.3 and 2.4 are read. The walk over the
// frames ends at the padding, at the end of the tag as its header gives it, or at the end of the
// file, whichever comes first; a frame that runs past that end is not used.
#pragma once

#include <QtGlobal>
#include <optional>

class ByteSource;
class QByteArray;
class TitleTemplate;

struct Id3v2Header {
    int version = 0;      // major version: 2, 3, 4
    int flags = 0;        // header flags byte
    qint64 bodySize = 0;  // bytes between the 10-byte header and the footer
    qint64 totalSize = 0; // header, body and footer
};

// The tag header at `offset`, if one is there.
std::optional<Id3v2Header> ReadId3v2Header(ByteSource& source, qint64 offset);

// The offset of the first byte after the ID3v2 tags at the start of the file (0 when none). A tag
// whose size runs past the end of the file ends behind its header.
qint64 Id3v2TagsEnd(ByteSource& source);

// Fills `title` from the text frames of the tag described by `header` (at offset 0): artist,
// title, album, track and year; and `cover`, when given, from its attached pictures (APIC, PIC),
// the front cover first. False when the tag's version or layout is not one this reads.
bool ReadId3v2Tag(ByteSource& source, const Id3v2Header& header, TitleTemplate& title,
                  QByteArray* cover = nullptr);
