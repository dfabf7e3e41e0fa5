// One player owns one set of files (settings, playlist, presets, the WAV writer's file): a second
// player started on the same base path with switches of its own reads them but writes none of them
// while the first runs. Ownership is a lock (flock) on BasePath + "lock", held as long as the
// player lives, so it goes with a player that crashed too.
#pragma once

#include <QString>

class FilesLock {
public:
    FilesLock() = default;
    ~FilesLock();
    FilesLock(const FilesLock&) = delete;
    FilesLock& operator=(const FilesLock&) = delete;

    // Takes the lock for `basePath`, creating the folder the files live in when it is missing.
    // False when another player holds it; true when the lock is ours, and also when no lock can be
    // made there at all (a read-only folder, where no player writes anything).
    bool Take(const QString& basePath);

private:
    int fd_ = -1;
};
