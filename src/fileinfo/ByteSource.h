// Bounded reading of a sound file's bytes. Every length the readers take from a file is checked
// against what the file holds before anything is read or allocated, so a damaged or hostile file
// can neither make a reader allocate beyond its own size nor read past its end.
#pragma once

#include <QByteArray>
#include <QIODevice>

// Random access to an open, seekable device (a file, or a buffer in tests and fuzzers). The first
// HeadSize bytes, where headers, tags and the first frames usually are, are read once and kept,
// so that the many small reads there cost no system calls.
class ByteSource {
public:
    static constexpr qint64 HeadSize = 8 * 1024;

    explicit ByteSource(QIODevice& device);

    qint64 Size() const { return size_; }
    // Up to `count` bytes from the 0-based `offset`; fewer at the end, none when the offset lies
    // outside the data or the device fails.
    QByteArray ReadAt(qint64 offset, qint64 count);
    // Exactly `count` bytes from `offset` into `out`; false when they are not all there.
    bool ReadExact(qint64 offset, char* out, qint64 count);
    // How many bytes from `offset` on are kept in memory (0 when none); reads that stay within
    // them are cheapest.
    qint64 KeptFrom(qint64 offset);

private:
    qint64 ReadFromDevice(qint64 offset, char* out, qint64 count);

    QIODevice& device_;
    qint64 size_;
    bool headRead_ = false;
    QByteArray head_;
};

// Front-to-back reading of the byte range [begin, end) of a source through a buffer of at most
// ChunkSize bytes. Optionally undoes ID3v2 unsynchronisation: every byte 0 that follows a byte
// 0xFF is dropped.
class ByteStream {
public:
    static constexpr qint64 ChunkSize = 4 * 1024;

    ByteStream(ByteSource& source, qint64 begin, qint64 end, bool unsynchronised = false);

    // Exactly `count` bytes into `out`; false (and nothing usable) when fewer are left.
    bool Read(char* out, qint64 count);
    // Passes over `count` bytes; false when fewer are left.
    bool Skip(qint64 count);

private:
    bool Fill();

    ByteSource& source_;
    qint64 next_; // offset of the first byte not yet buffered
    qint64 end_;
    bool unsynchronised_;
    bool afterFF_ = false;
    QByteArray buffer_;
    qint64 used_ = 0; // bytes of buffer_ already handed out
};
