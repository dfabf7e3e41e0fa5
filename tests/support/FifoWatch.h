// A named pipe for tests of code that must never open one for reading. A watcher thread keeps
// offering a writer end: whenever someone holds the pipe open for reading (or hangs in open()
// waiting for a writer), the offer succeeds, is counted, and the writer closes at once, so a reader
// that hung is set free and the test ends with a clear failure instead of hanging.
#pragma once

#include <QString>
#include <atomic>
#include <thread>

class FifoWatch {
public:
    explicit FifoWatch(const QString& path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool Created() const { return created_; }
    // How often a reader was found holding the pipe open.
    int ReadersSeen() const { return readers_; }

private:
    QString path_;
    bool created_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> readers_{0};
    std::thread watcher_;
};
