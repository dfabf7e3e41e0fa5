// A stream's playing time read from its headers alone, without decoding: what the playlist shows
// beside each song. Every format the player streams: WAV (its data chunk), MPEG audio (the VBR
// header's frame count, else the bit rate of the first frame), Ogg Vorbis and Opus (the last page's
// granule position), FLAC (STREAMINFO), MP4 (the movie header), WavPack (the first block's sample
// count) and WMA (the ASF file properties).
#pragma once

#include <QIODevice>
#include <QString>

class ByteSource;

// Milliseconds, or -1 when the file is not of the format its name says or does not tell its length.
qint64 SongLengthMs(ByteSource& source, const QString& songPath);
qint64 SongLengthMs(QIODevice& device, const QString& songPath);
