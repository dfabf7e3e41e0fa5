// A tiny tmpfs in a private mount namespace of the test process: a real full disk and a real
// read-only folder (which even root cannot write). Mounting needs the right to mount (root here);
// where that is missing, Mount() fails and the tests that need it skip.
#pragma once

#include <QString>

class ScratchMount {
public:
    ScratchMount() = default;
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;
    ~ScratchMount();

    // Mounts a tmpfs of `bytes` bytes at a new folder. False when this process cannot mount.
    bool Mount(qint64 bytes);
    // Makes the mounted folder read-only.
    bool MakeReadOnly();
    QString Path() const { return path_; }
    QString FilePath(const QString& name) const { return path_ + u'/' + name; }

private:
    QString path_;
    bool mounted_ = false;
};
