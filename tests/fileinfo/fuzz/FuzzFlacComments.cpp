// libFuzzer target: ReadFlacComments (FLAC metadata blocks, comment list lengths) on any bytes.
#include "fileinfo/ReadFlacComments.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadFlacComments(buffer);
    return 0;
}
