// The format line (eImage(0)'s tool tip) and the quality picture of an MPEG audio stream.
#pragma once

#include "fileinfo/MpegFrameHeader.h"

#include <QString>

struct MpegFormat {
    int picture = 0;
    QString line;
};

// The average bit rate in kbit/s of a VBR stream of `audioBytes` bytes in `frameCount` frames
// shaped like `header`, rounded to the nearest integer (halves to even); 0 without frames.
qint64 AverageBitRate(qint64 audioBytes, quint32 frameCount, const MpegFrameHeader& header);

// Format line: text 91 for a variable bit rate, text 90 otherwise, with version, layer, bit rate,
// sample rate in whole kHz (44 for 44.1) and channel mode (texts 94..97). Picture, by the first
// rule that applies: 222 below 113 kbit/s, below 44 kHz or mono; 224 exactly 128 kbit/s at
// 44.1 kHz, MPEG-1 Layer III with a constant bit rate; 223 between 113 and 143 kbit/s at 44.1 kHz;
// 226 at least 320 kbit/s at 44.1 kHz or less, MPEG-1 Layer III with a constant bit rate; else 225.
MpegFormat DescribeMpegFormat(const MpegFrameHeader& header, bool variableBitRate, qint64 bitRate);

// Picture 221 with "unknown format" (text 93).
MpegFormat UnknownMpegFormat();
