/*
 * Steps through the first two packets of an Ogg stream, checks that they are Vorbis or Opus
 * headers, and hands the reader to the comment list parser. The reader only moves forward, so each
 * check must consume exactly its signature. Failures travel up as nullopt and become an empty
 * string in the source overload.
 */
#include "fileinfo/ReadOggComments.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/OggPacketReader.h"
#include "fileinfo/VorbisCommentList.h"

#include <QFile>
#include <optional>

namespace {

constexpr qint64 MinimumFileSize = 150;

// Checks that the packet begins with `signature`.
bool HasSignature(OggPacketReader& reader, QByteArrayView signature) {
    // A signature may be at most 8 bytes long, as "OpusTags" is.
    char bytes[8];
    return reader.Read(bytes, signature.size()) && QByteArrayView(bytes, signature.size()) == signature;
}

// Moves to the comment packet of a Vorbis or Opus stream, just behind its signature.
bool FindCommentPacket(OggPacketReader& reader) {
    char start[8];
    // Seven bytes suffice for the Vorbis mark; the eighth is read only when that fails, completing
    // "OpusHead" without rereading.
    if (!reader.NextPacket() || !reader.Read(start, 7)) return false;
    if (QByteArrayView(start, 7) == "\x01vorbis")
        return reader.NextPacket() && HasSignature(reader, "\x03vorbis");
    return reader.Read(start + 7, 1) && QByteArrayView(start, 8) == "OpusHead" && reader.NextPacket() &&
           HasSignature(reader, "OpusTags");
}

std::optional<QString> ReadComments(ByteSource& source, SongTags* tags, QByteArray* cover) {
    OggPacketReader reader(source);
    if (!FindCommentPacket(reader)) return std::nullopt;
    return ReadVorbisCommentList(reader, tags, cover);
}

} // namespace

QString ReadOggComments(QIODevice& device, SongTags* tags, QByteArray* cover) {
    ByteSource source(device);
    return ReadOggComments(source, tags, cover);
}

QString ReadOggComments(ByteSource& source, SongTags* tags, QByteArray* cover) {
    if (source.Size() < MinimumFileSize) return {};
    return ReadComments(source, tags, cover).value_or(QString());
}

QString ReadOggComments(const QString& path, SongTags* tags, QByteArray* cover) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return ReadOggComments(file, tags, cover);
}
