// libFuzzer target: ReadMp4Tags (MP4 boxes, 64-bit and open-ended sizes, item values, covers) on any bytes.
#include "FuzzBytes.h"
#include "fileinfo/ReadMp4Tags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    SongTags tags;
    QByteArray cover;
    ReadMp4Tags(bytes.device(), &tags, &cover);
    return 0;
}
