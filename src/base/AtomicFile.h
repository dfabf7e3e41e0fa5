// The one way the player replaces one of its files (settings, presets, playlists, exports): the new
// content goes to a temporary file in the same folder, is flushed to disk, and is then renamed over
// the old file. A write that fails at any point (read-only folder or file, full disk, a crash)
// leaves the previous file whole.
#pragma once

#include "base/FileName.h"

#include <QByteArray>
#include <QString>

namespace AtomicFile {

// Replaces `path` with `content`. False, with the old file untouched, when any step fails.
bool Write(const QString& path, const QByteArray& content);

// For tests: from now on every write fails after `bytes` bytes as on a full disk; -1 turns it off.
void FailWritesAfterForTests(qint64 bytes);

} // namespace AtomicFile

// Collects the lines of a text file as the player writes them: UTF-8 (file names that are not
// UTF-8 keep their bytes, see FileName.h), each line ended by CR LF.
class TextFileWriter {
public:
    void WriteLine(QStringView line) {
        bytes_ += EncodeFileName(line);
        bytes_ += "\r\n";
    }
    void WriteLine(const char* latin1) {
        bytes_ += latin1;
        bytes_ += "\r\n";
    }
    void Reserve(qsizetype bytes) { bytes_.reserve(bytes); }
    const QByteArray& Bytes() const { return bytes_; }
    // Replaces `path` with the lines collected (AtomicFile::Write).
    bool Save(const QString& path) const { return AtomicFile::Write(path, bytes_); }

private:
    QByteArray bytes_;
};
