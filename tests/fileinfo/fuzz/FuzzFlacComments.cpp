// libFuzzer target: ReadFlacComments (FLAC metadata blocks, comment list lengths, pictures) on any bytes.
#include "FuzzBytes.h"
#include "fileinfo/ReadFlacComments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    SongTags tags;
    QByteArray cover;
    ReadFlacComments(bytes.device(), &tags, &cover);
    return 0;
}
