#include "fileinfo/Id3v1Tag.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/DecodeTagText.h"
#include "fileinfo/TitleTemplate.h"

namespace {

constexpr qint64 TagSize = 128;

bool ReadBlock(ByteSource& source, char* block) {
    return source.Size() >= TagSize && source.ReadExact(source.Size() - TagSize, block, TagSize) &&
           block[0] == 'T' && block[1] == 'A' && block[2] == 'G';
}

} // namespace

bool HasId3v1Tag(ByteSource& source) {
    char block[TagSize];
    return ReadBlock(source, block);
}

bool ReadId3v1Tag(ByteSource& source, TitleTemplate& title) {
    char block[TagSize];
    if (!ReadBlock(source, block)) return false;
    const QByteArrayView tag(block, TagSize);
    title.Fill(TagField::Artist, DecodeTagText(tag.sliced(33, 30)));
    title.Fill(TagField::Title, DecodeTagText(tag.sliced(3, 30)));
    title.Fill(TagField::Album, DecodeTagText(tag.sliced(63, 30)));
    // ID3v1.1 keeps the track in the last byte of the comment, after a byte 0. In an ID3v1.0
    // tag the comment runs to that byte, which is then a letter, not a track.
    const int track = block[125] == 0 ? static_cast<unsigned char>(block[126]) : 0;
    title.Fill(TagField::Track, QString::number(track));
    title.Fill(TagField::Year, DecodeTagText(tag.sliced(93, 4)));
    return true;
}
