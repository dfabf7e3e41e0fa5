// What the playlist shows of a song when it shows titles: the artist and title of its tags and its
// playing time, read from the file in one pass without decoding.
#pragma once

#include <QString>

struct SongSummary {
    QString Artist, Title;
    qint64 LengthMs = -1; // -1: not known
    bool operator==(const SongSummary&) const = default;
};

enum class SummaryKind { Stream, Module };

// A stream's tag (ID3v2 or ID3v1, Ogg and FLAC comments, MP4 items, APEv2) and length; a
// module's song name as its title (MIDI files have none). A file that is missing, not a regular
// file or unreadable gives an empty summary.
SongSummary ReadSongSummary(SummaryKind kind, const QString& path);

// The row's text: "Artist - Title", the title alone without an artist, and empty without a
// title (the row then keeps its file name).
QString SummaryLine(const SongSummary& summary);

// A playing time as "m:ss", or "h:mm:ss" from an hour on; empty for an unknown time.
QString LengthText(qint64 ms);
