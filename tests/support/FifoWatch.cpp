/*
 * Makes a named pipe and runs a thread that, about every 20 ms or sooner when a reader closes,
 * offers a writer end and counts the closes reported. The thread and ReadersSeen both read the
 * same inotify descriptor through Drain, so a mutex keeps them apart.
 */
#include "support/FifoWatch.h"

#include <QFile>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

FifoWatch::FifoWatch(const QString& path) : path_(path) {
    const QByteArray bytes = QFile::encodeName(path);
    created_ = ::mkfifo(bytes.constData(), 0600) == 0;
    // When the pipe can't be made, no thread starts and the destructor removes nothing.
    if (!created_) return;
    notify_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // The watcher's own opens are for writing, so closing them doesn't raise this event.
    if (notify_ >= 0) ::inotify_add_watch(notify_, bytes.constData(), IN_CLOSE_NOWRITE);
    watcher_ = std::thread([this, bytes] {
        while (!stop_) {
            // Opening the writer end without blocking succeeds only while a reader has it open (or
            // waits in open() for a writer): the reader then goes on and ends.
            const int fd = ::open(bytes.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) ::close(fd);
            // The timeout bounds how long the destructor waits. A negative notify_ is ignored by
            // poll, which then just sleeps.
            pollfd wait{notify_, POLLIN, 0};
            ::poll(&wait, 1, 20);
            Drain();
        }
    });
}

FifoWatch::~FifoWatch() {
    stop_ = true;
    // The thread uses notify_, so it must end before the descriptor is closed.
    if (watcher_.joinable()) watcher_.join();
    if (notify_ >= 0) ::close(notify_);
    if (created_) QFile::remove(path_);
}

int FifoWatch::ReadersSeen() {
    Drain();
    return readers_;
}

void FifoWatch::Drain() {
    if (notify_ < 0) return;
    std::lock_guard lock(draining_);
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(notify_, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if (event->mask & IN_CLOSE_NOWRITE) ++readers_;
            // Events vary in length: a fixed head plus len bytes of name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
}
