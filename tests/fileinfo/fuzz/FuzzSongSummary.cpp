// libFuzzer target: the playlist's header readers on any bytes: the length of every streamed format
// (RIFF chunks, MPEG frames and VBR headers, Ogg pages, FLAC STREAMINFO, MP4 boxes, WavPack blocks,
// ASF objects) and the APEv2 tag with its cover.
#include "FuzzBytes.h"
#include "fileinfo/ReadApeTag.h"
#include "fileinfo/SongLength.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    for (const char* name : {"a.wav", "a.mp3", "a.ogg", "a.flac", "a.m4a", "a.wv", "a.wma"})
        SongLengthMs(bytes.device(), QLatin1String(name));
    SongTags tags;
    QByteArray cover;
    ReadApeTag(bytes.device(), &tags, &cover);
    return 0;
}
