// libFuzzer target: ReadOggComments (Ogg pages, packets across pages, comment lengths, pictures) on
// any bytes.
#include "FuzzBytes.h"
#include "fileinfo/ReadOggComments.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    SongTags tags;
    QByteArray cover;
    ReadOggComments(bytes.device(), &tags, &cover);
    return 0;
}
