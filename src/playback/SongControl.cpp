#include "playback/SongControl.h"

#include "core/Player.h"

void SongControl::PlaySong() {}

void SongControl::ApplyRepeatMode() {}

void SongControl::AutoStart() {}

void SongControl::ReadLate() {}
