// libFuzzer target: ReadOggComments (Ogg pages, packets across pages, comment lengths, pictures) on
// any bytes.
#include "fileinfo/ReadOggComments.h"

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
    ReadOggComments(buffer, &tags, &cover);
    return 0;
}
