#include "support/FifoWatch.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoWatch::FifoWatch(const QString& path) : path_(path) {
    const QByteArray bytes = QFile::encodeName(path);
    created_ = ::mkfifo(bytes.constData(), 0600) == 0;
    if (!created_) return;
    watcher_ = std::thread([this, bytes] {
        while (!stop_) {
            // Opening the writer end without blocking succeeds only while a reader has it open.
            const int fd = ::open(bytes.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++readers_;
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
}

FifoWatch::~FifoWatch() {
    stop_ = true;
    if (watcher_.joinable()) watcher_.join();
    if (created_) QFile::remove(path_);
}
