// Playlist files: the player's own M3U dialect (header tree, options, autorefresh directories, the
// last song) and plain M3U lists. Writing replaces the file in one piece, so a failed save leaves
// the previous playlist whole.
#pragma once

#include <QSet>
#include <QString>
#include <array>

class Player;

class PlaylistFile {
public:
    explicit PlaylistFile(Player& player) : p_(player) {}

    static constexpr const char* Header = "#Velloro M3U 0.93";

    // Reads a playlist (replacing the current one, or appended to it). True when the file was read
    // to its end; false when it could not be read, was empty, or reading stopped early (a read error,
    // the 32768-entry limit), with what was read so far kept.
    bool LoadPlaylist(const QString& path, bool showProgress, bool append);
    // Writes the playlist to `path` (empty: PlaylistFileName). True when written, or when there is
    // nothing to write to.
    bool SavePlaylist(const QString& path = QString());

    // Number of tracks per CD drive letter, asked once per playlist load (-1: not asked yet).
    using CdTrackCounts = std::array<int, 26>;
    // True when `path` exists (a file or a directory). A CD track ("D:/Track07.cda") exists while
    // the disc in that CD drive has the track; a CD drive ("D:") exists while it is a CD drive.
    bool FileExists(const QString& path, CdTrackCounts* cache = nullptr) const;

    QString PlaylistFileName; // target of "Save playlist" and "Reload playlist"

    // A saved playlist is never written over a file that held more than the player could read
    // (more than 32768 entries, or a read error part way): the first save to such a file keeps
    // its old content beside it, with ".bak" added to the name.
    static QString BackupName(const QString& path) { return path + QStringLiteral(".bak"); }

private:
    bool KeepBackupIfCut(const QString& target);

    Player& p_;
    QSet<QString> readInPart_; // absolute paths of playlist files that were read only in part
};
