#include "core/AtomicFile.h"

#include <QSaveFile>
#include <atomic>

namespace AtomicFile {

namespace {
std::atomic<qint64> failAfterBytes{-1};
constexpr qint64 BlockSize = 1 << 20;
} // namespace

void FailWritesAfterForTests(qint64 bytes) {
    failAfterBytes = bytes;
}

bool Write(const QString& path, const QByteArray& content) {
    if (path.isEmpty()) return false;
    // QSaveFile writes a temporary file beside the target, syncs it to disk on commit and renames
    // it over the target; it refuses a target that exists but is not writable, and a file that is
    // not committed is thrown away.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    const qint64 limit = failAfterBytes;
    qint64 written = 0;
    while (written < content.size()) {
        qint64 block = std::min<qint64>(BlockSize, content.size() - written);
        const bool injectFault = limit >= 0 && written + block > limit;
        if (injectFault) block = limit - written;
        if (block > 0 && file.write(content.constData() + written, block) != block) {
            file.cancelWriting();
            return false;
        }
        written += block;
        if (injectFault) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

} // namespace AtomicFile
