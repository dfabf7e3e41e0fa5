/*
 * Scans the file block by block for a byte FF that starts a decodable header, then confirms each
 * candidate by jumping over its frame to the header behind it. The confirmation reads from the
 * source separately, so a frame may reach beyond the block being scanned.
 */
#include "fileinfo/MpegFrameSearch.h"

#include "fileinfo/ByteSource.h"

namespace {

constexpr qint64 BlockSize = 64 * 1024;
constexpr qint64 HeaderSize = 4;

// The header must have a bit rate: with a frame length of 0 it would be compared with itself and
// match.
bool FollowedByMatchingFrame(ByteSource& source, qint64 offset, const MpegFrameHeader& header) {
    const qint64 next = offset + header.FrameLength();
    if (next > source.Size()) return false;
    if (next + HeaderSize > source.Size()) return true; // the last frame of the file
    unsigned char bytes[HeaderSize];
    if (!source.ReadExact(next, reinterpret_cast<char*>(bytes), HeaderSize)) return false;
    const auto following = DecodeMpegFrameHeader(bytes);
    // Bit rate, padding and channel mode may differ between frames, so variable bit rate streams
    // pass.
    return following && following->version == header.version && following->layer == header.layer &&
           following->sampleRateIndex == header.sampleRateIndex;
}

} // namespace

std::optional<MpegFrame> FindMpegFrame(ByteSource& source, qint64 start) {
    for (qint64 blockStart = std::max<qint64>(start, 0); blockStart + HeaderSize <= source.Size();) {
        // Most streams start at once: look through what the source keeps in memory first.
        const qint64 kept = source.KeptFrom(blockStart);
        const QByteArray block = source.ReadAt(blockStart, kept >= HeaderSize ? kept : BlockSize);
        if (block.size() < HeaderSize) return std::nullopt;
        const auto* bytes = reinterpret_cast<const unsigned char*>(block.constData());
        // The last index with four bytes from it on. A block of 65536 bytes gives 65532, so the
        // next one starts at 65533 and repeats three bytes, and a header split between blocks is
        // found.
        const qsizetype last = block.size() - HeaderSize;
        for (qsizetype i = 0; i <= last; ++i) {
            if (bytes[i] != 0xFF) continue;
            const auto header = DecodeMpegFrameHeader(bytes + i);
            if (header && header->bitRateIndex != 0 &&
                FollowedByMatchingFrame(source, blockStart + i, *header))
                return MpegFrame{blockStart + i, *header};
        }
        // The next block starts where a header could still begin.
        blockStart += last + 1;
    }
    return std::nullopt;
}
