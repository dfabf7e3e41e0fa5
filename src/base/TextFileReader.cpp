#include "base/TextFileReader.h"

#include "base/FileName.h"
#include "base/RegularFile.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr qsizetype ChunkSize = 256 * 1024;
}

TextFileReader::TextFileReader(const QString& path) : file_(path) {
    open_ = OpenRegularFile(file_, path);
}

bool TextFileReader::IsEmpty() const {
    return !open_ || file_.size() == 0;
}

bool TextFileReader::Fill() {
    if (!open_ || eof_ || failed_) return false;
    // Drop what was consumed before growing the buffer.
    if (pos_ > 0) {
        buffer_.remove(0, pos_);
        pos_ = 0;
    }
    // No more room than the file has left (and a byte to see it end): a small file takes a small
    // buffer.
    const qsizetype chunk = std::clamp<qint64>(file_.size() - file_.pos() + 1, 1, ChunkSize);
    const qsizetype old = buffer_.size();
    buffer_.resize(old + chunk);
    const qint64 got = file_.read(buffer_.data() + old, chunk);
    buffer_.resize(old + std::max<qint64>(got, 0));
    if (got < 0) {
        failed_ = true;
        return false;
    }
    if (got == 0) {
        eof_ = true;
        return false;
    }
    if (!started_) {
        started_ = true;
        if (buffer_.startsWith("\xEF\xBB\xBF")) pos_ = 3;
    }
    return true;
}

bool TextFileReader::AtEnd() {
    while (pos_ >= buffer_.size()) {
        if (!Fill()) return true;
    }
    return false;
}

void TextFileReader::SkipRestOfLine() {
    buffer_.clear();
    pos_ = 0;
    while (Fill()) {
        const char* begin = buffer_.constData();
        const char* end = begin + buffer_.size();
        const char* lf = static_cast<const char*>(std::memchr(begin, '\n', end - begin));
        const char* cr = static_cast<const char*>(std::memchr(begin, '\r', (lf ? lf : end) - begin));
        const char* stop = cr ? cr : lf;
        if (!stop) {
            buffer_.clear();
            continue;
        }
        const bool crEnded = stop == cr;
        pos_ = stop + 1 - begin;
        // A CR as the last byte read may be the first half of a CR LF (Fill keeps pos_ valid).
        if (crEnded && pos_ == buffer_.size()) Fill();
        if (crEnded && pos_ < buffer_.size() && buffer_[pos_] == '\n') ++pos_;
        return;
    }
}

bool TextFileReader::ReadLine(QString& line) {
    if (AtEnd()) return false;
    qsizetype scanned = 0; // bytes after pos_ known to hold no line end
    while (true) {
        const char* begin = buffer_.constData() + pos_;
        const char* end = buffer_.constData() + buffer_.size();
        const char* from = begin + scanned;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', end - from));
        const char* cr = static_cast<const char*>(std::memchr(from, '\r', (lf ? lf : end) - from));
        const char* stop = cr ? cr : lf;
        // A CR as the last byte read so far may be the first half of a CR LF: read on first.
        if (stop && stop == cr && cr + 1 == end && !eof_) {
            scanned = cr - begin;
            if (!Fill() && failed_) return false;
            continue;
        }
        if (stop) {
            line = DecodeFileName(QByteArrayView(begin, std::min<qsizetype>(stop - begin, MaxLineBytes)));
            const char* next = stop + 1;
            if (stop == cr && next < end && *next == '\n') ++next;
            pos_ = next - buffer_.constData();
            return true;
        }
        // No line end yet: read on, or the rest of the file is its last line.
        scanned = end - begin;
        if (scanned >= MaxLineBytes) {
            line = DecodeFileName(QByteArrayView(begin, MaxLineBytes));
            SkipRestOfLine();
            return true;
        }
        if (!Fill()) {
            if (failed_) return false;
            line = DecodeFileName(QByteArrayView(buffer_.constData() + pos_, buffer_.size() - pos_));
            pos_ = buffer_.size();
            return true;
        }
    }
}
