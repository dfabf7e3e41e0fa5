#include "playback/SongControl.h"

#include "core/Player.h"

void SongControl::PlaySong() {}

void SongControl::TogglePause() {}

void SongControl::StopSong(bool, bool) {}

void SongControl::SeekStep(int) {}

void SongControl::ApplyRepeatMode() {}

void SongControl::AutoStart() {}

void SongControl::ReadLate() {}

QString SongControl::EntryFileName(const QString& record) {
    const QStringView path = QStringView(record).mid(2);
    return path.mid(path.lastIndexOf(u'/') + 1).toString();
}
