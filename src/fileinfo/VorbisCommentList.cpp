/*
 * Maps comment keys to template fields and recognises and decodes the embedded pictures, as
 * helpers of the list reader template in the header.
 */
#include "fileinfo/VorbisCommentList.h"

#include "fileinfo/FlacPicture.h"

namespace vorbis_comments {

// Compares exactly, so the key must already be in capitals; the list reader converts it before the
// call.
std::optional<TagField> FieldOfKey(const QByteArray& key) {
    if (key == "ARTIST") return TagField::Artist;
    if (key == "TITLE") return TagField::Title;
    if (key == "ALBUM") return TagField::Album;
    if (key == "TRACKNUMBER") return TagField::Track;
    if (key == "DATE") return TagField::Year;
    return std::nullopt;
}

namespace {
constexpr QByteArrayView PictureKey = "METADATA_BLOCK_PICTURE=";
}

bool IsPictureComment(const QByteArray& comment) {
    // Strictly longer: a key with no data after it does not count as a picture.
    return comment.size() > PictureKey.size() &&
           QByteArrayView(comment).first(PictureKey.size()).compare(PictureKey, Qt::CaseInsensitive) == 0;
}

void KeepPicture(QByteArray& cover, bool& coverIsFront, const QByteArray& comment) {
    const auto decoded = QByteArray::fromBase64Encoding(comment.mid(PictureKey.size()),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // Broken base64 leaves the cover found so far untouched.
    if (!decoded) return;
    bool front = false;
    KeepCover(cover, coverIsFront, FlacPictureImage(*decoded, front), front);
}

} // namespace vorbis_comments
