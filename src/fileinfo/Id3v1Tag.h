// The ID3v1 tag: the last 128 bytes of a file, beginning with "TAG".
#pragma once

class ByteSource;
class TitleTemplate;

// Fills `title` from the file's ID3v1 tag; false (and nothing filled) when the file has none.
// The track is the number in byte 127 of an ID3v1.1 tag, 0 when the tag has no track.
bool ReadId3v1Tag(ByteSource& source, TitleTemplate& title);

// Whether the file ends in an ID3v1 tag.
bool HasId3v1Tag(ByteSource& source);
