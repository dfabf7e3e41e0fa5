// libFuzzer target: ReadModuleName on any bytes.
#include "FuzzBytes.h"
#include "fileinfo/ReadModuleName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzBytes bytes(data, size);
    ReadModuleName(bytes.device());
    return 0;
}
