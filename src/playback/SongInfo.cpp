#include "playback/SongInfo.h"

#include "core/Player.h"

// The readers come with the file information feature.
void SongInfo::ReadMpegInfo() {}
void SongInfo::ReadOggComments() {}
void SongInfo::ReadModuleName() {}
