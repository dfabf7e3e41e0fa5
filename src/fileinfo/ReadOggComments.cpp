#include "fileinfo/ReadOggComments.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/OggPacketReader.h"
#include "fileinfo/TitleTemplate.h"

#include <QFile>
#include <algorithm>
#include <optional>

namespace {

// Comments are read up to this size; longer ones (pictures) are passed over beyond it.
constexpr qint64 MaxCommentSize = 64 * 1024;
constexpr qint64 MinimumFileSize = 150;

std::optional<TagField> FieldOfKey(const QByteArray& key) {
    if (key == "ARTIST") return TagField::Artist;
    if (key == "TITLE") return TagField::Title;
    if (key == "ALBUM") return TagField::Album;
    if (key == "TRACKNUMBER") return TagField::Track;
    if (key == "DATE") return TagField::Year;
    return std::nullopt;
}

// Checks that the packet begins with `signature`.
bool HasSignature(OggPacketReader& reader, QByteArrayView signature) {
    char bytes[8];
    return reader.Read(bytes, signature.size()) && QByteArrayView(bytes, signature.size()) == signature;
}

// Moves to the comment packet of a Vorbis or Opus stream, just behind its signature.
bool FindCommentPacket(OggPacketReader& reader) {
    char start[8];
    if (!reader.NextPacket() || !reader.Read(start, 7)) return false;
    if (QByteArrayView(start, 7) == "\x01vorbis")
        return reader.NextPacket() && HasSignature(reader, "\x03vorbis");
    return reader.Read(start + 7, 1) && QByteArrayView(start, 8) == "OpusHead" && reader.NextPacket() &&
           HasSignature(reader, "OpusTags");
}

std::optional<QString> ReadComments(ByteSource& source, SongTags* tags) {
    OggPacketReader reader(source);
    quint32 vendorLength = 0;
    quint32 count = 0;
    if (!FindCommentPacket(reader) || !reader.ReadUInt32(vendorLength) || !reader.Skip(vendorLength) ||
        !reader.ReadUInt32(count))
        return std::nullopt;
    if (count == 0) return QString();
    TitleTemplate title;
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!reader.ReadUInt32(length)) return std::nullopt;
        QByteArray comment(std::min<qint64>(length, MaxCommentSize), Qt::Uninitialized);
        if (!reader.Read(comment.data(), comment.size()) || !reader.Skip(length - comment.size()))
            return std::nullopt;
        const qsizetype equals = comment.indexOf('=');
        const auto field = FieldOfKey((equals < 0 ? comment : comment.left(equals)).toUpper());
        if (field) title.Fill(*field, equals < 0 ? QString() : QString::fromUtf8(comment.mid(equals + 1)));
    }
    if (tags) *tags = title.Tags();
    return title.Result();
}

} // namespace

QString ReadOggComments(QIODevice& device, SongTags* tags) {
    ByteSource source(device);
    if (source.Size() < MinimumFileSize) return {};
    return ReadComments(source, tags).value_or(QString());
}

QString ReadOggComments(const QString& path, SongTags* tags) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return ReadOggComments(file, tags);
}
