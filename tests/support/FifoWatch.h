// A named pipe for tests of code that must never open one for reading. Every reader is seen: the
// kernel tells of each open for reading that ends (inotify IN_CLOSE_NOWRITE), however brief; and a
// watcher thread keeps offering a writer end, so that a reader that hangs in open() waiting for a
// writer is set free and the test ends with a clear failure instead of hanging.
#pragma once

#include <QString>
#include <atomic>
#include <mutex>
#include <thread>

class FifoWatch {
public:
    explicit FifoWatch(const QString& path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool Created() const { return created_; }
    // How often a reader opened the pipe (and closed it again) so far.
    int ReadersSeen();

private:
    // Counts the closes of readers the kernel has told of.
    void Drain();

    QString path_;
    bool created_ = false;
    int notify_ = -1;
    std::mutex draining_;
    std::atomic<bool> stop_{false};
    std::atomic<int> readers_{0};
    std::thread watcher_;
};
