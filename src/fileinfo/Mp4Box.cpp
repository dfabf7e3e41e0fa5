/*
 * Finds boxes by their headers alone, without loading their bodies. Mp4BoxAt checks one header
 * against its limit, FindMp4Box hops from each box's end to the next, and FindMp4Movie uses both
 * at the top level of the file.
 */
#include "fileinfo/Mp4Box.h"

#include "fileinfo/ByteSource.h"

#include <QtEndian>

std::optional<Mp4Box> Mp4BoxAt(ByteSource& source, qint64 at, qint64 limit) {
    char header[16];
    if (at + 8 > limit || !source.ReadExact(at, header, 8)) return std::nullopt;
    qint64 size = qFromBigEndian<quint32>(header);
    qint64 headerSize = 8;
    if (size == 1) {
        if (at + 16 > limit || !source.ReadExact(at + 8, header + 8, 8)) return std::nullopt;
        const quint64 large = qFromBigEndian<quint64>(header + 8);
        // Compared while still unsigned: a value of 2^63 or more would turn negative as a qint64.
        if (large > quint64(limit - at)) return std::nullopt;
        size = qint64(large);
        headerSize = 16;
    } else if (size == 0) {
        size = limit - at;
    }
    // A box at least as long as its header ends after it starts, which keeps the loop in
    // FindMp4Box moving forward.
    if (size < headerSize || size > limit - at) return std::nullopt;
    return Mp4Box{QByteArray(header + 4, 4), at + headerSize, at + size};
}

std::optional<Mp4Box> FindMp4Box(ByteSource& source, qint64 from, qint64 limit, QByteArrayView type) {
    for (qint64 at = from; at < limit;) {
        const std::optional<Mp4Box> box = Mp4BoxAt(source, at, limit);
        if (!box) return std::nullopt;
        if (box->type == type) return box;
        at = box->end;
    }
    return std::nullopt;
}

std::optional<Mp4Box> FindMp4Movie(ByteSource& source) {
    const std::optional<Mp4Box> first = Mp4BoxAt(source, 0, source.Size());
    if (!first || first->type != "ftyp") return std::nullopt;
    return FindMp4Box(source, first->end, source.Size(), "moov");
}
