/*
 * Walks the structure with one running offset, comparing each stored length with the bytes left
 * before stepping over it.
 */
#include "fileinfo/FlacPicture.h"

QByteArray FlacPictureImage(const QByteArray& picture, bool& front) {
    qsizetype at = 0;
    auto number = [&](quint32& value) {
        if (at + 4 > picture.size()) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(picture.constData() + at);
        value = quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
        at += 4;
        return true;
    };
    quint32 type = 0, length = 0;
    if (!number(type) || !number(length) || length > quint32(picture.size() - at)) return {};
    at += length; // MIME type
    if (!number(length) || length > quint32(picture.size() - at)) return {};
    // This may step past the end; number() then fails first, so the subtraction after it is not
    // reached with a negative result.
    at += length + 16; // description, width, height, depth, colours
    if (!number(length) || length > quint32(picture.size() - at)) return {};
    front = type == 3;
    return picture.mid(at, length);
}
