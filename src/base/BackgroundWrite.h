// AtomicFile::Write on a thread of its own, for a write whose flush to disk need not hold up the
// caller until a later point.
#pragma once

#include <QByteArray>
#include <QString>
#include <future>

namespace AtomicFile {

// Starts Write(path, content) and returns at once: the future tells whether the file was replaced.
// Waiting for the future (destroying it waits too) waits until the file is on disk.
std::future<bool> WriteInBackground(const QString& path, const QByteArray& content);

} // namespace AtomicFile
