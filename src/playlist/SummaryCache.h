// The file that keeps the playlist's song titles and lengths from one run to the next: per path the
// file's size and modification time when it was read, and what was read. A summary counts only
// while the file still has that size and time.
#pragma once

#include "fileinfo/SongSummary.h"

#include <QByteArray>
#include <QHash>
#include <QString>

struct CachedSummary {
    qint64 Size = -1;
    qint64 ModifiedNs = 0; // nanoseconds since the epoch
    SongSummary Summary;
    bool UsedThisRun = false; // not stored
};

using SummaryMap = QHash<QString, CachedSummary>;

// The file's entries; none when it is missing, of another version, or damaged anywhere (a cache
// is read whole or not at all).
SummaryMap SummaryCacheFromBytes(const QByteArray& bytes);
// The bytes of a cache file holding `map`. Past `limit` entries, only those used in this run are
// kept, so that the file cannot grow without end.
QByteArray SummaryCacheBytes(const SummaryMap& map, qsizetype limit = 65536);
