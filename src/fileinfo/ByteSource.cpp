#include "fileinfo/ByteSource.h"

#include <algorithm>
#include <cstring>

ByteSource::ByteSource(QIODevice& device) : device_(device), size_(std::max<qint64>(device.size(), 0)) {}

QByteArray ByteSource::ReadAt(qint64 offset, qint64 count) {
    if (offset < 0 || count <= 0 || offset >= size_ || !device_.seek(offset)) return {};
    QByteArray bytes(std::min(count, size_ - offset), Qt::Uninitialized);
    const qint64 got = device_.read(bytes.data(), bytes.size());
    bytes.resize(std::max<qint64>(got, 0));
    return bytes;
}

bool ByteSource::ReadExact(qint64 offset, char* out, qint64 count) {
    if (count == 0) return true;
    if (offset < 0 || count < 0 || offset > size_ || count > size_ - offset || !device_.seek(offset))
        return false;
    return device_.read(out, count) == count;
}

ByteStream::ByteStream(ByteSource& source, qint64 begin, qint64 end, bool unsynchronised)
    : source_(source), next_(std::max<qint64>(begin, 0)), end_(std::min(end, source.Size())),
      unsynchronised_(unsynchronised) {}

bool ByteStream::Fill() {
    while (next_ < end_) {
        QByteArray raw = source_.ReadAt(next_, std::min(ChunkSize, end_ - next_));
        if (raw.isEmpty()) {
            next_ = end_;
            return false;
        }
        next_ += raw.size();
        if (unsynchronised_) {
            qsizetype kept = 0;
            for (const char c : raw) {
                if (afterFF_ && c == 0) {
                    afterFF_ = false;
                    continue;
                }
                afterFF_ = static_cast<unsigned char>(c) == 0xFF;
                raw[kept++] = c;
            }
            raw.truncate(kept);
        }
        buffer_ = std::move(raw);
        used_ = 0;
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
    while (count > 0) {
        if (!Fill()) return false;
        const qint64 take = std::min(count, buffer_.size());
        used_ = take;
        count -= take;
    }
    return true;
}
