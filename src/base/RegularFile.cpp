/*
 * Tells regular files from everything else by stat, which follows links, and opens only regular
 * ones. Paths that are empty or hold a null character are turned away before the system call: the
 * C string would end at the null and name a different file.
 */
#include "base/RegularFile.h"

#include "base/FileName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool IsRegularFile(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    struct stat info {};
    return ::stat(EncodeFileName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsOtherThanRegularFile(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return false;
    struct stat info {};
    return ::stat(EncodeFileName(path).constData(), &info) == 0 && !S_ISREG(info.st_mode);
}

FileFound FindFile(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return FileFound::Nothing;
    struct stat info {};
    if (::stat(EncodeFileName(path).constData(), &info) != 0) return FileFound::Nothing;
    return S_ISREG(info.st_mode) ? FileFound::RegularFile : FileFound::Other;
}

std::optional<FileStamp> RegularFileStamp(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0))) return std::nullopt;
    struct stat info {};
    if (::stat(EncodeFileName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    // Widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
    return FileStamp{qint64(info.st_size), qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool OpenRegularFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    // Checked before opening because merely opening a device can have an effect.
    if (!IsRegularFile(path)) return false;
    // Not blocking on open, then checking the open file itself, closes the gap between the check
    // above and the open.
    const int fd = ::open(EncodeFileName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return false;
    struct stat info {};
    // O_NONBLOCK was needed only for the open itself, so it is cleared before the file is read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return false;
    }
    // With AutoCloseHandle the QFile owns the descriptor once this succeeds; on failure it is
    // still ours to close.
    if (!file.open(fd, QIODevice::ReadOnly | mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
