#include "playback/PlaybackClock.h"

#include "core/Player.h"

void PlaybackClock::eTimerTime() {}
