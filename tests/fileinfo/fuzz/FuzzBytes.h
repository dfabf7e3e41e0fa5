// The fuzzer's bytes as the open, seekable device the file readers take.
#pragma once

#include <QBuffer>
#include <cstddef>
#include <cstdint>

class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, size_t size) {
        buffer_.setData(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
        buffer_.open(QIODevice::ReadOnly);
    }
    QIODevice& device() { return buffer_; }

private:
    QBuffer buffer_;
};
