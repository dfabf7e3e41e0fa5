#include "playback/SongControl.h"

#include "core/Player.h"

void SongControl::PlaySong() {}

void SongControl::ApplyRepeatMode() {}
