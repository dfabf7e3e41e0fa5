// Reads the lines of a playlist file into the playlist: the player's dialect or a plain M3U list.
#pragma once

#include "playlist/PlaylistFile.h"

#include <QString>

class Player;
class TextFileReader;

class PlaylistReader {
public:
    // With `append` the key lines are ignored and the entries are added after the current ones.
    PlaylistReader(Player& player, bool append);

    // Both read to the end of the file. False when reading stopped early: a read error, or an
    // entry that did not fit (the playlist holds at most 32768 entries).
    bool ReadDialect(TextFileReader& file);
    // Relative lines of a plain list name songs inside `folder`, the playlist file's folder.
    bool ReadPlainM3u(const QString& firstLine, TextFileReader& file, const QString& folder);

    QString LastSongPath; // the path of the LASTSONG key line, empty when there was none

    // Deepest indentation a song line can ask for: deeper levels are read as this one.
    static constexpr int MaxIndentLevel = 255;

private:
    void ReadKeyLine(QStringView line);
    void ReadAutoRefreshLine(QStringView line);
    // Appends an entry; false when the playlist is full.
    bool Append(int kind, const QString& path, const QString& text);

    Player& p_;
    bool append_;
    PlaylistFile::CdTrackCounts cdTracks_;
};
