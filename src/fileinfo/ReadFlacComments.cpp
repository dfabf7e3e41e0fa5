/*
 * Walks the metadata blocks of a FLAC stream, takes the text from the first comment block and,
 * when a cover is asked for, gathers pictures along the way. The path overload opens the file and
 * the device overload wraps it in a ByteSource; both end in the source overload, which turns a
 * failure into an empty string.
 */
#include "fileinfo/ReadFlacComments.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/FlacPicture.h"
#include "fileinfo/Id3v2Tag.h"
#include "fileinfo/VorbisCommentList.h"

#include <QFile>
#include <optional>

namespace {

constexpr int VorbisCommentBlock = 4;
constexpr int PictureBlock = 6;

std::optional<QString> ReadComments(ByteSource& source, SongTags* tags, QByteArray* cover) {
    std::optional<QString> text;
    bool coverIsFront = false;
    qint64 at = Id3v2TagsEnd(source);
    char mark[4];
    if (!source.ReadExact(at, mark, 4) || QByteArrayView(mark, 4) != "fLaC") return std::nullopt;
    at += 4;
    // Metadata blocks follow one another up to the one marked last: a byte of flag and type, then
    // the length of the block's body in 24 bits, big-endian.
    for (;;) {
        unsigned char header[4];
        if (!source.ReadExact(at, reinterpret_cast<char*>(header), 4)) return text;
        const bool last = header[0] & 0x80;
        const int type = header[0] & 0x7F;
        // The bytes 84 00 01 02 give last = true, type 4 and length 258, so the body ends 262
        // bytes after `at`.
        const qint64 length = qint64(header[1]) << 16 | qint64(header[2]) << 8 | header[3];
        const qint64 body = at + 4;
        // A block cut off by the end of the file ends the walk but keeps text found earlier.
        if (body + length > source.Size()) return text;
        if (type == VorbisCommentBlock && !text) {
            ByteStream stream(source, body, body + length);
            text = ReadVorbisCommentList(stream, tags, cover);
            // Only a wanted cover is a reason to go on, since a picture block may follow the
            // comments.
            if (!text || !cover) return text;
        } else if (type == PictureBlock && cover && length <= MaxCoverSize) {
            bool front = false;
            KeepCover(*cover, coverIsFront, FlacPictureImage(source.ReadAt(body, length), front), front);
        }
        if (last) return text;
        at = body + length;
    }
}

} // namespace

QString ReadFlacComments(QIODevice& device, SongTags* tags, QByteArray* cover) {
    ByteSource source(device);
    return ReadFlacComments(source, tags, cover);
}

QString ReadFlacComments(ByteSource& source, SongTags* tags, QByteArray* cover) {
    return ReadComments(source, tags, cover).value_or(QString());
}

QString ReadFlacComments(const QString& path, SongTags* tags, QByteArray* cover) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return ReadFlacComments(file, tags, cover);
}
