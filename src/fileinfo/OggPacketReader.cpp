/*
 * Presents the packets of one Ogg stream as bytes to read or skip, hiding the pages and segments
 * they are cut into. NextPacket moves to the start of a packet, and Read and Skip then work inside
 * it through Take. Both routes draw segments from NextSegment, which calls LoadPage when the
 * current page is used up, so a packet may run across pages. The shared state is the position in
 * the file, the bytes left in the segment and whether that segment ends its packet.
 */
#include "fileinfo/OggPacketReader.h"

#include "fileinfo/ByteSource.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 PageHeaderSize = 27;

quint32 LittleEndian32(const unsigned char* b) {
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

} // namespace

OggPacketReader::OggPacketReader(ByteSource& source) : source_(source) {}

bool OggPacketReader::LoadPage() {
    for (;;) {
        unsigned char header[PageHeaderSize];
        if (!source_.ReadExact(nextPage_, reinterpret_cast<char*>(header), PageHeaderSize) ||
            std::memcmp(header, "OggS", 4) != 0 || header[4] != 0)
            return false;
        const int count = header[26];
        unsigned char lacing[255];
        if (!source_.ReadExact(nextPage_ + PageHeaderSize, reinterpret_cast<char*>(lacing), count))
            return false;
        qint64 bodySize = 0;
        for (int i = 0; i < count; ++i)
            bodySize += lacing[i];
        const qint64 body = nextPage_ + PageHeaderSize + count;
        // Moved on before the serial number is tested, so that skipping another stream's page does
        // not load it again.
        nextPage_ = body + bodySize;
        const quint32 serial = LittleEndian32(header + 14);
        // The first page read decides which stream is followed.
        if (!haveSerial_) {
            haveSerial_ = true;
            serial_ = serial;
        }
        if (serial != serial_) continue; // a page of another stream
        std::memcpy(lacing_, lacing, count);
        segmentCount_ = count;
        segment_ = 0;
        position_ = body;
        return true;
    }
}

bool OggPacketReader::NextSegment() {
    // A loop, because a page may hold no segments at all.
    while (segment_ == segmentCount_) {
        if (!LoadPage()) return false;
    }
    segmentLeft_ = lacing_[segment_++];
    // A segment of 255 bytes continues in the next one; a shorter one ends the packet. 600 bytes
    // are stored as 255, 255, 90, and 510 bytes as 255, 255, 0.
    lastSegment_ = segmentLeft_ < 255;
    return true;
}

bool OggPacketReader::NextPacket() {
    // Passes over whatever is left of the current packet, without reading its bytes.
    while (!(lastSegment_ && segmentLeft_ == 0)) {
        if (segmentLeft_ > 0) {
            position_ += segmentLeft_;
            segmentLeft_ = 0;
        } else if (!NextSegment()) {
            return false;
        }
    }
    // The first segment of the new packet is taken when its first byte is wanted.
    lastSegment_ = false;
    return true;
}

bool OggPacketReader::Take(char* out, qint64 count) {
    while (count > 0) {
        if (segmentLeft_ == 0) {
            // A packet's end is a hard stop: asking for more fails, though the bytes before it
            // have already been copied and consumed.
            if (lastSegment_ || !NextSegment()) return false;
            continue;
        }
        const qint64 take = std::min(count, segmentLeft_);
        if (out) {
            if (!source_.ReadExact(position_, out, take)) return false;
            // Skipping reads nothing, so the file's size is checked here in place of a failing
            // read.
            out += take;
        } else if (position_ + take > source_.Size()) {
            return false;
        }
        position_ += take;
        segmentLeft_ -= take;
        count -= take;
    }
    return count == 0;
}

bool OggPacketReader::Read(char* out, qint64 count) {
    return Take(out, count);
}

bool OggPacketReader::Skip(qint64 count) {
    return Take(nullptr, count);
}
