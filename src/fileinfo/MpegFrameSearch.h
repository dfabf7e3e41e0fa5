// Finding the first MPEG audio frame of a file.
#pragma once

#include "fileinfo/MpegFrameHeader.h"

#include <QtGlobal>
#include <optional>

class ByteSource;

struct MpegFrame {
    qint64 offset = 0; // 0-based file offset of the frame header
    MpegFrameHeader header;
};

// The first frame at or after `start`. A header counts only when it is valid, has a bit rate
// (free-format streams cannot be described), its frame fits in the file, and the frame that
// follows it (when the file goes on) has a header of the same version, layer and sample rate;
// stray sync bytes in junk or pictures are passed over. The whole file may be scanned, through a
// buffer of bounded size.
std::optional<MpegFrame> FindMpegFrame(ByteSource& source, qint64 start);
