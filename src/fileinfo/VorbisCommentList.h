// The Vorbis comment list (vendor string, then "KEY=value" comments) that Ogg Vorbis, Ogg Opus and
// FLAC files carry: ARTIST, TITLE, ALBUM, TRACKNUMBER and DATE fill the title template, keys in
// any letter case, values in UTF-8, the first comment of a key winning. Every length is read from
// the file and checked by the reader before anything is taken, and a comment is kept only up to
// MaxCommentSize bytes (pictures are passed over).
#pragma once

#include "fileinfo/FileInfoDisplay.h"
#include "fileinfo/TitleTemplate.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <optional>

namespace vorbis_comments {

inline constexpr qint64 MaxCommentSize = 64 * 1024;

std::optional<TagField> FieldOfKey(const QByteArray& key);

// A picture comment ("METADATA_BLOCK_PICTURE=", base64 of FLAC's picture structure) is read whole
// up to the base64 size of the largest cover read.
inline constexpr qint64 MaxPictureComment = 32 + MaxCoverSize / 3 * 4 + 4;
bool IsPictureComment(const QByteArray& comment);
// The picture of such a comment into `cover`, by the rule of KeepCover.
void KeepPicture(QByteArray& cover, bool& coverIsFront, const QByteArray& comment);

// A little-endian 32-bit number.
template <class Reader> bool ReadUInt32(Reader& reader, quint32& value) {
    unsigned char bytes[4];
    if (!reader.Read(reinterpret_cast<char*>(bytes), 4)) return false;
    value = quint32(bytes[0]) | quint32(bytes[1]) << 8 | quint32(bytes[2]) << 16 | quint32(bytes[3]) << 24;
    return true;
}

} // namespace vorbis_comments

// Reads the list from `reader` (anything with Read(char*, qint64) and Skip(qint64) that fail at
// the end of their data): the filled template, an empty text when the list holds no comments, or
// nothing when it is damaged.
template <class Reader>
std::optional<QString> ReadVorbisCommentList(Reader& reader, SongTags* tags, QByteArray* cover = nullptr) {
    using namespace vorbis_comments;
    quint32 vendorLength = 0;
    quint32 count = 0;
    if (!ReadUInt32(reader, vendorLength) || !reader.Skip(vendorLength) || !ReadUInt32(reader, count))
        return std::nullopt;
    if (count == 0) return QString();
    TitleTemplate title;
    bool coverIsFront = false;
    for (quint32 i = 0; i < count; ++i) {
        quint32 length = 0;
        if (!ReadUInt32(reader, length)) return std::nullopt;
        QByteArray comment(std::min<qint64>(length, MaxCommentSize), Qt::Uninitialized);
        if (!reader.Read(comment.data(), comment.size())) return std::nullopt;
        if (cover && length > comment.size() && length <= MaxPictureComment && IsPictureComment(comment)) {
            // Grown as it is read, so that a length the file does not hold allocates nothing.
            while (comment.size() < qsizetype(length)) {
                const qsizetype start = comment.size();
                const qsizetype piece = std::min<qsizetype>(MaxCommentSize, qsizetype(length) - start);
                comment.resize(start + piece);
                if (!reader.Read(comment.data() + start, piece)) return std::nullopt;
            }
        } else if (!reader.Skip(length - comment.size())) {
            return std::nullopt;
        }
        if (cover && IsPictureComment(comment)) KeepPicture(*cover, coverIsFront, comment);
        const qsizetype equals = comment.indexOf('=');
        const auto field = FieldOfKey((equals < 0 ? comment : comment.left(equals)).toUpper());
        if (field) title.Fill(*field, equals < 0 ? QString() : QString::fromUtf8(comment.mid(equals + 1)));
    }
    if (tags) *tags = title.Tags();
    return title.Result();
}
