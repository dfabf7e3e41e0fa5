#include "playlist/PlaylistFile.h"

#include "core/Player.h"

bool PlaylistFile::LoadPlaylist(const QString&, bool, bool) {
    return false;
}

bool PlaylistFile::SavePlaylist(const QString&) {
    return true;
}
