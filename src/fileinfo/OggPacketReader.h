// Reads the packets of the first logical stream of an Ogg file front to back, across page
// boundaries, without holding more than the caller asks for.
#pragma once

#include <QtGlobal>

class ByteSource;

class OggPacketReader {
public:
    explicit OggPacketReader(ByteSource& source);

    // Moves to the start of the next packet, passing over what is left of the current one.
    // False at the end of the stream or at a damaged page.
    bool NextPacket();
    // Exactly `count` bytes of the current packet; false when the packet or the file ends first.
    bool Read(char* out, qint64 count);
    // Passes over `count` bytes of the current packet; false when the packet or the file ends first.
    bool Skip(qint64 count);

private:
    bool NextSegment();
    bool LoadPage();
    // Moves up to `count` bytes on in the current packet, copying them to `out` unless it is null.
    bool Take(char* out, qint64 count);

    ByteSource& source_;
    qint64 nextPage_ = 0; // offset of the next page header
    bool haveSerial_ = false;
    quint32 serial_ = 0; // the stream followed
    unsigned char lacing_[255] = {};
    int segmentCount_ = 0;
    int segment_ = 0;         // next segment of the page
    qint64 position_ = 0;     // offset of the next unread byte of the page body
    qint64 segmentLeft_ = 0;  // bytes left in the current segment
    bool lastSegment_ = true; // the current segment ends the packet
};
