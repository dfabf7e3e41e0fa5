/*
 * Splits the four header bytes into small indexes and turns those into rates and lengths on
 * demand. DecodeMpegFrameHeader refuses index values the tables have no entry for, so the methods
 * look them up without checks of their own. A header filled in by hand must keep to the same
 * ranges.
 */
#include "fileinfo/MpegFrameHeader.h"

namespace {

// Bit rates in kbit/s by bit-rate index 0..14.
constexpr int Mpeg1Layer1[15] = {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448};
constexpr int Mpeg1Layer2[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384};
constexpr int Mpeg1Layer3[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int Mpeg2Layer1[15] = {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256};
// Layers II and III share this table in MPEG-2 and 2.5.
constexpr int Mpeg2Layers23[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};

// Sample rates in Hz by sample-rate index 0..2.
constexpr int Mpeg1Rates[3] = {44100, 48000, 32000};
constexpr int Mpeg2Rates[3] = {22050, 24000, 16000};
constexpr int Mpeg25Rates[3] = {11025, 12000, 8000};

} // namespace

int MpegFrameHeader::BitRate() const {
    if (version == MpegVersion::Mpeg1)
        return (layer == 1 ? Mpeg1Layer1 : layer == 2 ? Mpeg1Layer2 : Mpeg1Layer3)[bitRateIndex];
    return (layer == 1 ? Mpeg2Layer1 : Mpeg2Layers23)[bitRateIndex];
}

int MpegFrameHeader::SampleRate() const {
    const int* rates = version == MpegVersion::Mpeg1   ? Mpeg1Rates
                       : version == MpegVersion::Mpeg2 ? Mpeg2Rates
                                                       : Mpeg25Rates;
    return rates[sampleRateIndex];
}

int MpegFrameHeader::SamplesPerFrame() const {
    if (layer == 1) return 384;
    if (layer == 3 && version != MpegVersion::Mpeg1) return 576;
    return 1152;
}

// Divisions round down, and the padding bit makes up for the lost fraction over a run of frames.
int MpegFrameHeader::FrameLength() const {
    const int bitsPerSecond = BitRate() * 1000;
    if (layer == 1) return (12 * bitsPerSecond / SampleRate() + (padded ? 1 : 0)) * 4;
    // Layer III of MPEG-1 at 128 kbit/s and 44100 Hz: 144 * 128000 / 44100 gives 417 bytes, or 418
    // padded.
    return SamplesPerFrame() / 8 * bitsPerSecond / SampleRate() + (padded ? 1 : 0);
}

QString MpegFrameHeader::VersionText() const {
    switch (version) {
    case MpegVersion::Mpeg1:
        return QStringLiteral("1");
    case MpegVersion::Mpeg2:
        return QStringLiteral("2");
    case MpegVersion::Mpeg25:
        break;
    }
    return QStringLiteral("2.5");
}

std::optional<MpegFrameHeader> DecodeMpegFrameHeader(const unsigned char* bytes) {
    // The sync is eleven set bits: the whole first byte and the top three of the second.
    if (bytes[0] != 0xFF || (bytes[1] & 0xE0) != 0xE0) return std::nullopt;
    const int versionBits = (bytes[1] >> 3) & 3;
    const int layerBits = (bytes[1] >> 1) & 3;
    const int bitRateIndex = bytes[2] >> 4;
    const int sampleRateIndex = (bytes[2] >> 2) & 3;
    // Bit-rate index 15 and sample-rate index 3 would read past the end of the tables. Index 0
    // passes here, with a bit rate of 0.
    if (versionBits == 1 || layerBits == 0 || bitRateIndex == 15 || sampleRateIndex == 3) return std::nullopt;
    MpegFrameHeader header;
    header.version = versionBits == 3   ? MpegVersion::Mpeg1
                     : versionBits == 2 ? MpegVersion::Mpeg2
                                        : MpegVersion::Mpeg25;
    // The layer bits count backwards: 3 is Layer I, 1 is Layer III. Bytes FF FB 90 00 thus decode
    // to MPEG-1 Layer III, bit-rate index 9 (128 kbit/s), 44100 Hz, unpadded stereo.
    header.layer = 4 - layerBits;
    header.bitRateIndex = bitRateIndex;
    header.sampleRateIndex = sampleRateIndex;
    header.padded = (bytes[2] >> 1) & 1;
    header.channelMode = bytes[3] >> 6;
    return header;
}
