// Only regular files are read. A pipe named like a song or a playlist would block the player until
// some writer came, and a device would never end; neither is a song. Links count as what they
// point to.
#pragma once

#include <QFile>
#include <QString>
#include <optional>

// `path` (a player's file name, see FileName.h) names a regular file.
bool IsRegularFile(const QString& path);
// `path` names something that exists but is not a regular file (a folder, a pipe, a device...).
bool IsOtherThanRegularFile(const QString& path);
// Both questions with one look at the file.
enum class FileFound { Nothing, RegularFile, Other };
FileFound FindFile(const QString& path);
// A regular file's size and modification time (nanoseconds since the epoch): what tells a cache
// whether the file changed since it was read. Nothing for anything else.
struct FileStamp {
    qint64 Size = 0;
    qint64 ModifiedNs = 0;
};
std::optional<FileStamp> RegularFileStamp(const QString& path);

// Opens `path` into `file` for reading (with the extra `mode` flags) when it is a regular file.
// Anything else is never opened for reading, and a file swapped for a pipe meanwhile is refused
// without blocking.
bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode = QIODevice::NotOpen);
