// libFuzzer target: ReadMp4Tags (MP4 boxes, 64-bit and open-ended sizes, item values, covers) on any bytes.
#include "fileinfo/ReadMp4Tags.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    SongTags tags;
    QByteArray cover;
    ReadMp4Tags(buffer, &tags, &cover);
    return 0;
}
