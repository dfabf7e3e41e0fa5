// libFuzzer target: ReadMpegInfo (ID3v1/ID3v2 tags, frame search, Xing/VBRI) on any bytes.
#include "FuzzBytes.h"
#include "fileinfo/ReadMpegInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    ReadMpegInfo(bytes.device(), FileInfoSwitches{true, true});
    return 0;
}
