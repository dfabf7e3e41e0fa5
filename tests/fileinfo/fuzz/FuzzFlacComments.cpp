// libFuzzer target: ReadFlacComments (FLAC metadata blocks, comment list lengths, pictures) on any bytes.
#include "fileinfo/ReadFlacComments.h"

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
    ReadFlacComments(buffer, &tags, &cover);
    return 0;
}
