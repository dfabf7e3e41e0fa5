// libFuzzer target: ReadMpegInfo (ID3v1/ID3v2 tags, frame search, Xing/VBRI) on any bytes.
#include "fileinfo/ReadMpegInfo.h"

#include <QBuffer>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    ReadMpegInfo(buffer, FileInfoSwitches{true, true});
    return 0;
}
