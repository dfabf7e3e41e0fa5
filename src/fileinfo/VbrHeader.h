// The variable-bit-rate header that encoders put into the first frame of a VBR stream: "Xing"
// (LAME writes "Info" there for constant bit rates, which is not a VBR stream) or "VBRI".
#pragma once

#include <QtGlobal>

class ByteSource;
struct MpegFrame;

struct VbrHeader {
    bool found = false;     // the stream has a variable bit rate
    quint32 frameCount = 0; // frames of the stream; 0 when the header does not say
};

VbrHeader ReadVbrHeader(ByteSource& source, const MpegFrame& frame);
