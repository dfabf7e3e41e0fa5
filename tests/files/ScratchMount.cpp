#include "ScratchMount.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// Moves the whole test process into a mount namespace of its own, once, so that nothing mounted
// here is seen outside and everything vanishes with the process.
bool PrivateMountNamespace() {
    static const bool done = [] {
        if (::unshare(CLONE_NEWNS) != 0) return false;
        return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }();
    return done;
}

} // namespace

bool ScratchMount::Mount(qint64 bytes) {
    if (!PrivateMountNamespace()) return false;
    QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/velloria-mount-XXXXXX";
    if (!::mkdtemp(dir.data())) return false;
    path_ = QFile::decodeName(dir);
    const QByteArray options = "size=" + QByteArray::number(bytes);
    mounted_ = ::mount("tmpfs", dir.constData(), "tmpfs", 0, options.constData()) == 0;
    return mounted_;
}

bool ScratchMount::MakeReadOnly() {
    return mounted_ && ::mount(nullptr, QFile::encodeName(path_).constData(), nullptr, MS_REMOUNT | MS_RDONLY,
                               nullptr) == 0;
}

ScratchMount::~ScratchMount() {
    if (path_.isEmpty()) return;
    const QByteArray dir = QFile::encodeName(path_);
    if (mounted_) ::umount2(dir.constData(), MNT_DETACH);
    ::rmdir(dir.constData());
}
