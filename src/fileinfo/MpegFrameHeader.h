// The four-byte header of an MPEG audio frame (ISO/IEC 11172-3 for MPEG-1, ISO/IEC 13818-3 for
// MPEG-2 and its 2.5 extension to low sample rates).
#pragma once

#include <QString>
#include <optional>

enum class MpegVersion { Mpeg1, Mpeg2, Mpeg25 };

// Channel modes as the header gives them; the format line names them by texts 94 to 97.
enum MpegChannelMode : int { Stereo = 0, JointStereo = 1, DualChannel = 2, Mono = 3 };

struct MpegFrameHeader {
    MpegVersion version = MpegVersion::Mpeg1;
    int layer = 3;           // 1, 2 or 3
    int bitRateIndex = 0;    // 0 free format, 1..14
    int sampleRateIndex = 0; // 0..2
    bool padded = false;
    int channelMode = Stereo;

    int BitRate() const;    // kbit/s; 0 for free format
    int SampleRate() const; // Hz
    int SamplesPerFrame() const;
    int FrameLength() const; // bytes, header included; 0 for free format
    // The version as the format line shows it: "1", "2" or "2.5".
    QString VersionText() const;
};

// The header in `bytes` (four bytes), or nothing when they are not the header of a frame: no
// frame sync, a reserved version, layer or sample rate, or the invalid bit-rate index 15.
std::optional<MpegFrameHeader> DecodeMpegFrameHeader(const unsigned char* bytes);
