// The boxes of an MP4 file (ISO/IEC 14496-12): a 32-bit size and a four-letter type, a 64-bit size
// after them where the first says 1, and a size of 0 for a box that runs to the end of its parent.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <optional>

class ByteSource;

// A box: its type and where its body lies in the file.
struct Mp4Box {
    QByteArray type;
    qint64 body = 0;
    qint64 end = 0;
};

// The box at `at`, which must end by `limit`.
std::optional<Mp4Box> Mp4BoxAt(ByteSource& source, qint64 at, qint64 limit);
// The first box of `type` among those from `from` to `limit`.
std::optional<Mp4Box> FindMp4Box(ByteSource& source, qint64 from, qint64 limit, QByteArrayView type);
// The "moov" box of a file that opens with its "ftyp" box; nothing for any other file.
std::optional<Mp4Box> FindMp4Movie(ByteSource& source);
