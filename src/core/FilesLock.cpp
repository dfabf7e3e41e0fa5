/*
 * Holds an exclusive flock through one open descriptor, from the first successful Take until the
 * destructor closes it.
 */
#include "core/FilesLock.h"

#include "base/FileName.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FilesLock::~FilesLock() {
    if (fd_ >= 0) close(fd_);
}

bool FilesLock::Take(const QString& basePath) {
    if (fd_ >= 0) return true;
    QDir().mkpath(QFileInfo(basePath).absolutePath());
    const QByteArray path = EncodeFileName(basePath + QStringLiteral("lock"));
    const int fd = open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        fd_ = fd; // kept open: closing it would give the lock up
        return true;
    }
    // Read before close, which may change errno. Only EWOULDBLOCK means another holder; other
    // failures count as no lock possible.
    const bool held = errno == EWOULDBLOCK;
    close(fd);
    return !held;
}
