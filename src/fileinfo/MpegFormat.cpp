/*
 * Turns a decoded frame header and a bit rate into the line and picture shown to the user. For a
 * variable rate, AverageBitRate can supply the number that DescribeMpegFormat takes.
 */
#include "fileinfo/MpegFormat.h"

#include "base/TextTable.h"
#include "fileinfo/FileInfoDisplay.h"

#include <cmath>

qint64 AverageBitRate(qint64 audioBytes, quint32 frameCount, const MpegFrameHeader& header) {
    if (frameCount == 0) return 0;
    // A frame of n samples at r Hz lasts n / r seconds.
    const double bytesPerFrame = double(audioBytes) / frameCount;
    // 418 bytes per frame of 1152 samples at 44100 Hz give 418 * 8 * 44100 / 1152 / 1000, about
    // 128.01, hence 128.
    const double kbitPerSecond = bytesPerFrame * 8 * header.SampleRate() / header.SamplesPerFrame() / 1000;
    return std::llrint(kbitPerSecond); // the default rounding: nearest, halves to even
}

MpegFormat DescribeMpegFormat(const MpegFrameHeader& header, bool variableBitRate, qint64 bitRate) {
    const int kHz = header.SampleRate() / 1000;
    const bool mpeg1Layer3 = header.version == MpegVersion::Mpeg1 && header.layer == 3;
    MpegFormat format;
    format.line = TextN(variableBitRate ? 91 : 90,
                        {header.VersionText(), QString::number(header.layer), QString::number(bitRate),
                         QString::number(kHz), Text(94 + header.channelMode)});
    // The order matters, as later tests rely on earlier ones failing. A variable 128 kbit/s at 44
    // kHz misses the exact picture and takes About128Picture; a constant 320 at 48 kHz fails the
    // kHz test and ends as BetterPicture.
    if (bitRate < 113 || kHz < 44 || header.channelMode == Mono)
        format.picture = LowQualityPicture;
    else if (bitRate == 128 && kHz == 44 && mpeg1Layer3 && !variableBitRate)
        format.picture = Exactly128Picture;
    else if (bitRate > 112 && bitRate < 144 && kHz == 44)
        format.picture = About128Picture;
    else if (bitRate >= 320 && kHz <= 44 && mpeg1Layer3 && !variableBitRate)
        format.picture = Best320Picture;
    else
        format.picture = BetterPicture;
    return format;
}

MpegFormat UnknownMpegFormat() {
    return MpegFormat{UnknownFormatPicture, Text(93)};
}
