// What the player's fuzz targets share: a player on fakes whose files live in a scratch folder in
// memory (when /dev/shm is there), and the fuzz input written to a file in it. A player is built
// once per process (building one reserves room for a full playlist, which costs far more than a
// run) and put back to its first state before each run.
#pragma once

#include "core/Player.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"
#include "support/RecordingSoundLibrary.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

class FuzzPlayer {
public:
    FuzzPlayer();

    Player& p() { return *player_; }
    // Puts back what a playlist or settings read can change: settings, playlist, autorefresh
    // directories, play state and guards.
    void Reset();
    // The scratch folder's path for `name`.
    QString Path(const QString& name) const;
    // Writes `bytes` to the scratch file `name` and returns its path (aborts when it cannot).
    QString Write(const QString& name, const QByteArray& bytes) const;
    // Reads the scratch file `name` whole.
    QByteArray Read(const QString& name) const;

private:
    FakeClock clock_;
    FakeView view_;
    RecordingSoundLibrary sound_;
    std::unique_ptr<Player> player_;
};

inline QByteArray FuzzBytes(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
