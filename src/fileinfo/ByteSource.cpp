/*
 * Serves a sound file's bytes by offset, from a kept copy of the file's start when that covers the
 * whole request and from the device otherwise. ByteStream gets its chunks through ReadAt; its Read
 * and Skip call Fill once the buffer is used up. Streams on one source share the device's
 * position, so each device read compares it with the wanted offset first.
 */
#include "fileinfo/ByteSource.h"

#include <algorithm>
#include <cstring>

ByteSource::ByteSource(QIODevice& device) : device_(device), size_(std::max<qint64>(device.size(), 0)) {}

qint64 ByteSource::ReadFromDevice(qint64 offset, char* out, qint64 count) {
    if (device_.pos() != offset && !device_.seek(offset)) return -1;
    return device_.read(out, count);
}

qint64 ByteSource::KeptFrom(qint64 offset) {
    if (!headRead_) {
        // Set before the read, so a failed one is not repeated: head_ then stays empty and
        // requests go to the device.
        headRead_ = true;
        head_.resize(std::min(HeadSize, size_));
        const qint64 got = ReadFromDevice(0, head_.data(), head_.size());
        head_.resize(std::max<qint64>(got, 0));
    }
    return offset >= 0 && offset < head_.size() ? head_.size() - offset : 0;
}

QByteArray ByteSource::ReadAt(qint64 offset, qint64 count) {
    if (offset < 0 || count <= 0 || offset >= size_) return {};
    count = std::min(count, size_ - offset);
    if (count <= KeptFrom(offset)) return head_.mid(offset, count);
    QByteArray bytes(count, Qt::Uninitialized);
    bytes.resize(std::max<qint64>(ReadFromDevice(offset, bytes.data(), count), 0));
    return bytes;
}

bool ByteSource::ReadExact(qint64 offset, char* out, qint64 count) {
    if (count == 0) return true;
    // Subtracting avoids the overflow that offset + count could meet with a huge length; offset >
    // size_ is tested first, so the difference is not negative.
    if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset) return false;
    if (count <= KeptFrom(offset)) {
        std::memcpy(out, head_.constData() + offset, count);
        return true;
    }
    return ReadFromDevice(offset, out, count) == count;
}

ByteStream::ByteStream(ByteSource& source, qint64 begin, qint64 end, bool unsynchronised)
    : source_(source), next_(std::max<qint64>(begin, 0)), end_(std::min(end, source.Size())),
      unsynchronised_(unsynchronised) {}

bool ByteStream::Fill() {
    while (next_ < end_) {
        // Within the kept head of the source take all of it that is wanted, beyond it a chunk.
        const qint64 kept = source_.KeptFrom(next_);
        QByteArray raw = source_.ReadAt(next_, std::min(kept > 0 ? kept : ChunkSize, end_ - next_));
        if (raw.isEmpty()) {
            // A failed or empty read ends the stream for good.
            next_ = end_;
            return false;
        }
        next_ += raw.size();
        if (unsynchronised_) {
            qsizetype written = 0;
            for (const char c : raw) {
                // afterFF_ outlives the chunk, so a pair split between two chunks is still found.
                // FF 00 00 becomes FF 00, as the dropped zero clears the flag.
                if (afterFF_ && c == 0) {
                    afterFF_ = false;
                    continue;
                }
                afterFF_ = static_cast<unsigned char>(c) == 0xFF;
                raw[written++] = c;
            }
            raw.truncate(written);
        }
        buffer_ = std::move(raw);
        used_ = 0;
        // A chunk of one dropped zero leaves nothing, so the loop reads on instead of reporting
        // the end.
        if (!buffer_.isEmpty()) return true;
    }
    return false;
}

bool ByteStream::Read(char* out, qint64 count) {
    while (count > 0) {
        if (used_ == buffer_.size() && !Fill()) return false;
        const qint64 take = std::min(count, buffer_.size() - used_);
        std::memcpy(out, buffer_.constData() + used_, take);
        used_ += take;
        out += take;
        count -= take;
    }
    return count == 0;
}

bool ByteStream::Skip(qint64 count) {
    if (count < 0) return false;
    const qint64 buffered = buffer_.size() - used_;
    if (count <= buffered) {
        used_ += count;
        return true;
    }
    count -= buffered;
    used_ = buffer_.size();
    if (!unsynchronised_) {
        // Without unsynchronisation a skip is a jump.
        if (count > end_ - next_) {
            next_ = end_;
            return false;
        }
        next_ += count;
        return true;
    }
    // The count means bytes left after zeros are dropped, so the distance in the file is known
    // only by filling chunk after chunk.
    while (count > 0) {
        if (!Fill()) return false;
        const qint64 take = std::min(count, buffer_.size());
        used_ = take;
        count -= take;
    }
    return true;
}
