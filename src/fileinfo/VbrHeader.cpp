#include "fileinfo/VbrHeader.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/MpegFrameSearch.h"

#include <cstring>

namespace {

quint32 BigEndian32(const unsigned char* b) {
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | b[3];
}

// The Xing header follows the frame's side information, whose size depends on version and channels.
qint64 XingOffset(const MpegFrameHeader& header) {
    const bool mono = header.channelMode == Mono;
    if (header.version == MpegVersion::Mpeg1) return 4 + (mono ? 17 : 32);
    return 4 + (mono ? 9 : 17);
}

constexpr qint64 VbriOffset = 36;

} // namespace

VbrHeader ReadVbrHeader(ByteSource& source, const MpegFrame& frame) {
    VbrHeader vbr;
    unsigned char b[18];
    // "Xing", flags (bit 0: the frame count follows), frame count.
    if (source.ReadExact(frame.offset + XingOffset(frame.header), reinterpret_cast<char*>(b), 12) &&
        std::memcmp(b, "Xing", 4) == 0) {
        vbr.found = true;
        if (b[7] & 1) vbr.frameCount = BigEndian32(b + 8);
        return vbr;
    }
    // "VBRI", version, delay, quality, byte count, frame count.
    if (source.ReadExact(frame.offset + VbriOffset, reinterpret_cast<char*>(b), 18) &&
        std::memcmp(b, "VBRI", 4) == 0) {
        vbr.found = true;
        vbr.frameCount = BigEndian32(b + 14);
    }
    return vbr;
}
