#include "fileinfo/SongLength.h"

#include "fileinfo/ByteSource.h"
#include "fileinfo/Id3v1Tag.h"
#include "fileinfo/Id3v2Tag.h"
#include "fileinfo/Mp4Box.h"
#include "fileinfo/MpegFrameSearch.h"
#include "fileinfo/VbrHeader.h"

#include <QtEndian>
#include <array>
#include <cstring>

namespace {

constexpr qint64 Unknown = -1;

qint64 Milliseconds(quint64 frames, quint64 rate) {
    if (rate == 0 || frames >= (quint64(1) << 53)) return Unknown;
    return qint64(frames * 1000 / rate);
}

// RIFF chunks after "RIFF" size "WAVE": the format's bytes a second, then the data chunk's size
// (a size that runs past the file, as a writer that never finished leaves it, counts to the end).
qint64 WavLength(ByteSource& source) {
    char riff[12];
    if (!source.ReadExact(0, riff, 12) || QByteArrayView(riff, 4) != "RIFF" ||
        QByteArrayView(riff + 8, 4) != "WAVE")
        return Unknown;
    quint32 bytesPerSecond = 0;
    for (qint64 at = 12; at + 8 <= source.Size();) {
        char chunk[8];
        if (!source.ReadExact(at, chunk, 8)) return Unknown;
        const quint32 size = qFromLittleEndian<quint32>(chunk + 4);
        const qint64 body = at + 8;
        if (QByteArrayView(chunk, 4) == "fmt ") {
            char format[12];
            if (size < 16 || !source.ReadExact(body, format, 12)) return Unknown;
            bytesPerSecond = qFromLittleEndian<quint32>(format + 8);
        } else if (QByteArrayView(chunk, 4) == "data") {
            if (bytesPerSecond == 0) return Unknown;
            const qint64 bytes = std::min<qint64>(size, source.Size() - body);
            return Milliseconds(quint64(bytes), bytesPerSecond);
        }
        at = body + size + (size & 1);
    }
    return Unknown;
}

// The VBR header's frame count where a VBR header gives one; else the stream's bytes at the first
// frame's bit rate.
qint64 MpegLength(ByteSource& source) {
    const auto frame = FindMpegFrame(source, Id3v2TagsEnd(source));
    if (!frame) return Unknown;
    const VbrHeader vbr = ReadVbrHeader(source, *frame);
    if (vbr.found && vbr.frameCount > 0)
        return Milliseconds(quint64(vbr.frameCount) * frame->header.SamplesPerFrame(),
                            frame->header.SampleRate());
    const qint64 audioBytes = source.Size() - frame->offset - (HasId3v1Tag(source) ? 128 : 0);
    const int bitRate = frame->header.BitRate(); // kbit/s: bits per millisecond
    return bitRate > 0 && audioBytes > 0 ? audioBytes * 8 / bitRate : Unknown;
}

// The granule position of the last page of the stream `serial`, searched from the end of the file
// (pages are at most 64 KiB, so the last one starts in the last 64 KiB unless junk follows).
std::optional<qint64> LastGranule(ByteSource& source, quint32 serial) {
    for (const qint64 span : {qint64(65536 + 27), qint64(1024 * 1024)}) {
        const qint64 from = std::max<qint64>(0, source.Size() - span);
        const QByteArray tail = source.ReadAt(from, source.Size() - from);
        for (qsizetype at = tail.lastIndexOf("OggS"); at >= 0;
             at = at > 0 ? tail.lastIndexOf("OggS", at - 1) : -1) {
            if (at + 27 > tail.size()) continue;
            const char* page = tail.constData() + at;
            const qint64 granule = qFromLittleEndian<qint64>(page + 6);
            if (qFromLittleEndian<quint32>(page + 14) == serial && granule >= 0) return granule;
        }
        if (from == 0) break;
    }
    return std::nullopt;
}

// The first page carries the identification header: Vorbis's sample rate, or Opus's pre-skip (Opus
// counts granules at 48 kHz whatever rate it was made from).
qint64 OggLength(ByteSource& source) {
    unsigned char page[27 + 255];
    if (!source.ReadExact(0, reinterpret_cast<char*>(page), 27) || QByteArrayView(page, 4) != "OggS")
        return Unknown;
    const int segments = page[26];
    if (!source.ReadExact(27, reinterpret_cast<char*>(page + 27), segments)) return Unknown;
    const quint32 serial = qFromLittleEndian<quint32>(page + 14);
    char head[19];
    if (!source.ReadExact(27 + segments, head, 19)) return Unknown;
    quint64 rate = 0, skip = 0;
    if (QByteArrayView(head, 7) == "\x01vorbis") {
        rate = qFromLittleEndian<quint32>(head + 12);
    } else if (QByteArrayView(head, 8) == "OpusHead") {
        rate = 48000;
        skip = qFromLittleEndian<quint16>(head + 10);
    } else {
        return Unknown;
    }
    const std::optional<qint64> granule = LastGranule(source, serial);
    if (!granule || quint64(*granule) < skip) return Unknown;
    return Milliseconds(quint64(*granule) - skip, rate);
}

// STREAMINFO, the first metadata block: the sample rate in 20 bits and the sample count in 36.
qint64 FlacLength(ByteSource& source) {
    const qint64 at = Id3v2TagsEnd(source);
    unsigned char head[8 + 18];
    if (!source.ReadExact(at, reinterpret_cast<char*>(head), sizeof head) ||
        QByteArrayView(head, 4) != "fLaC" || (head[4] & 0x7F) != 0)
        return Unknown;
    const unsigned char* info = head + 8;
    const quint64 rate = quint64(info[10]) << 12 | quint64(info[11]) << 4 | info[12] >> 4;
    const quint64 samples = quint64(info[13] & 0x0F) << 32 | qFromBigEndian<quint32>(info + 14);
    return samples == 0 ? Unknown : Milliseconds(samples, rate);
}

// The movie header "mvhd": a time scale and the duration in its units (32 bits in version 0, 64 in
// version 1).
qint64 Mp4Length(ByteSource& source) {
    const std::optional<Mp4Box> moov = FindMp4Movie(source);
    if (!moov) return Unknown;
    const std::optional<Mp4Box> mvhd = FindMp4Box(source, moov->body, moov->end, "mvhd");
    unsigned char header[32];
    if (!mvhd || mvhd->end - mvhd->body < 32 ||
        !source.ReadExact(mvhd->body, reinterpret_cast<char*>(header), 32))
        return Unknown;
    if (header[0] == 1)
        return Milliseconds(qFromBigEndian<quint64>(header + 24), qFromBigEndian<quint32>(header + 20));
    return Milliseconds(qFromBigEndian<quint32>(header + 16), qFromBigEndian<quint32>(header + 12));
}

// The first block header "wvpk": the total sample count (40 bits from version 4.10 on, all ones
// for unknown) and the sample rate's index in the flags.
qint64 WavPackLength(ByteSource& source) {
    unsigned char block[32];
    if (!source.ReadExact(0, reinterpret_cast<char*>(block), 32) || QByteArrayView(block, 4) != "wvpk")
        return Unknown;
    const quint32 low = qFromLittleEndian<quint32>(block + 12);
    if (low == 0xFFFFFFFFu) return Unknown;
    const quint64 samples = quint64(block[11]) << 32 | low;
    static constexpr std::array<quint32, 15> Rates = {6000,  8000,  9600,  11025, 12000, 16000, 22050, 24000,
                                                      32000, 44100, 48000, 64000, 88200, 96000, 192000};
    const quint32 index = qFromLittleEndian<quint32>(block + 24) >> 23 & 0x0F;
    return index < Rates.size() ? Milliseconds(samples, Rates[index]) : Unknown;
}

// ASF: the header object, then its objects; the file properties give the play time in 100 ns
// units, of which the preroll (milliseconds) is not heard.
qint64 WmaLength(ByteSource& source) {
    static constexpr unsigned char HeaderId[16] = {0x30, 0x26, 0xB2, 0x75, 0x8E, 0x66, 0xCF, 0x11,
                                                   0xA6, 0xD9, 0x00, 0xAA, 0x00, 0x62, 0xCE, 0x6C};
    static constexpr unsigned char PropertiesId[16] = {0xA1, 0xDC, 0xAB, 0x8C, 0x47, 0xA9, 0xCF, 0x11,
                                                       0x8E, 0xE4, 0x00, 0xC0, 0x0C, 0x20, 0x53, 0x65};
    unsigned char header[30];
    if (!source.ReadExact(0, reinterpret_cast<char*>(header), 30) || memcmp(header, HeaderId, 16) != 0)
        return Unknown;
    const quint64 headerEnd =
        std::min<quint64>(qFromLittleEndian<quint64>(header + 16), quint64(source.Size()));
    for (quint64 at = 30; at + 24 <= headerEnd;) {
        unsigned char object[24 + 80];
        if (!source.ReadExact(qint64(at), reinterpret_cast<char*>(object), 24)) return Unknown;
        const quint64 size = qFromLittleEndian<quint64>(object + 16);
        if (size < 24 || size > headerEnd - at) return Unknown;
        if (memcmp(object, PropertiesId, 16) == 0) {
            if (size < 24 + 80 ||
                !source.ReadExact(qint64(at) + 24, reinterpret_cast<char*>(object + 24), 80))
                return Unknown;
            const quint64 play = qFromLittleEndian<quint64>(object + 24 + 40);
            const quint64 preroll = qFromLittleEndian<quint64>(object + 24 + 56);
            const quint64 ms = play / 10000;
            return ms > preroll && ms < (quint64(1) << 53) ? qint64(ms - preroll) : Unknown;
        }
        at += size;
    }
    return Unknown;
}

} // namespace

qint64 SongLengthMs(ByteSource& source, const QString& songPath) {
    const auto endsWith = [&songPath](const char* suffix) {
        return songPath.endsWith(QLatin1String(suffix), Qt::CaseInsensitive);
    };
    if (endsWith(".wav")) return WavLength(source);
    if (endsWith(".mp3") || endsWith(".mp2")) return MpegLength(source);
    if (endsWith(".ogg") || endsWith(".opus")) return OggLength(source);
    if (endsWith(".flac")) return FlacLength(source);
    if (endsWith(".m4a") || endsWith(".mp4")) return Mp4Length(source);
    if (endsWith(".wv")) return WavPackLength(source);
    if (endsWith(".wma")) return WmaLength(source);
    return Unknown;
}

qint64 SongLengthMs(QIODevice& device, const QString& songPath) {
    ByteSource source(device);
    return SongLengthMs(source, songPath);
}
