// Playlist files: the player's own M3U dialect and plain M3U lists.
#pragma once

#include <QString>

class Player;

class PlaylistFile {
public:
    explicit PlaylistFile(Player& player) : p_(player) {}

    // True when the file was read to its end.
    bool LoadPlaylist(const QString& path, bool showProgress, bool append);
    // Writes the playlist to `path` (empty: PlaylistFileName). True when written or nothing to write to.
    bool SavePlaylist(const QString& path = QString());

    QString PlaylistFileName; // target of "Save playlist" and "Reload playlist"

private:
    Player& p_;
};
