#include "base/AtomicFile.h"

#include "base/BackgroundWrite.h"

#include <QSaveFile>
#include <atomic>
#include <unistd.h>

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
    // QSaveFile writes a temporary file beside the target and renames it over the target on commit;
    // it refuses a target that exists but is not writable, and a file that is not committed is
    // thrown away. Two gaps are closed here: the file is written unbuffered, because commit() does
    // not notice a failure to write buffered bytes (on a full disk it would rename an empty file
    // over the old one), and the data is synced to disk before the rename with the result checked,
    // because commit() ignores a failed sync.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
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
    if (!file.flush() || file.error() != QFileDevice::NoError || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::future<bool> WriteInBackground(const QString& path, const QByteArray& content) {
    return std::async(std::launch::async, [path, content] { return Write(path, content); });
}

} // namespace AtomicFile
