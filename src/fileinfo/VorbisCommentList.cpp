#include "fileinfo/VorbisCommentList.h"

namespace vorbis_comments {

std::optional<TagField> FieldOfKey(const QByteArray& key) {
    if (key == "ARTIST") return TagField::Artist;
    if (key == "TITLE") return TagField::Title;
    if (key == "ALBUM") return TagField::Album;
    if (key == "TRACKNUMBER") return TagField::Track;
    if (key == "DATE") return TagField::Year;
    return std::nullopt;
}

} // namespace vorbis_comments
