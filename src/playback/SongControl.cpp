#include "playback/SongControl.h"

#include "core/Player.h"

void SongControl::PlaySong() {}

void SongControl::ApplyRepeatMode() {}

void SongControl::StopSong(bool, bool) {}

void SongControl::SeekStep(int) {}

void SongControl::AutoStart() {}

void SongControl::ReadLate() {}
