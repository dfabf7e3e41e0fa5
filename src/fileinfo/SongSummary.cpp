/*
 * Gathers a song's artist, title and length from its file and turns them into the playlist's
 * texts. A module gives only its internal name and returns before tags or length are looked at. A
 * stream goes through one ByteSource, first for its tags and then for its length. Fields still at
 * their defaults come out of the two text functions as empty text.
 */
#include "fileinfo/SongSummary.h"

#include "base/RegularFile.h"
#include "fileinfo/ByteSource.h"
#include "fileinfo/Id3v1Tag.h"
#include "fileinfo/Id3v2Tag.h"
#include "fileinfo/ReadModuleName.h"
#include "fileinfo/ReadSongInfo.h"
#include "fileinfo/SongLength.h"
#include "fileinfo/TitleTemplate.h"

namespace {

SongTags MpegTags(ByteSource& source) {
    TitleTemplate title;
    const auto header = ReadId3v2Header(source, 0);
    if (header && ReadId3v2Tag(source, *header, title)) return title.Tags();
    // A second template, because a failed ID3v2 read may have left values in the first, and Fill
    // would keep those over the ID3v1 ones.
    TitleTemplate old;
    return ReadId3v1Tag(source, old) ? old.Tags() : SongTags();
}

} // namespace

SongSummary ReadSongSummary(SummaryKind kind, const QString& path) {
    SongSummary summary;
    QFile file;
    if (!OpenRegularFile(file, path, QIODevice::Unbuffered)) return summary;
    if (kind == SummaryKind::Module) {
        if (!IsMidiName(path)) summary.Title = ReadModuleName(file);
        return summary;
    }
    // One source for the tag and the length: the bytes at the front are read once for both.
    ByteSource source(file);
    SongTags tags;
    const bool mpeg = path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive) ||
                      path.endsWith(QLatin1String(".mp2"), Qt::CaseInsensitive);
    if (mpeg)
        tags = MpegTags(source);
    else
        ReadStreamTags(source, path, &tags);
    summary.Artist = tags.Artist.trimmed();
    summary.Title = tags.Title.trimmed();
    summary.LengthMs = SongLengthMs(source, path);
    return summary;
}

QString SummaryLine(const SongSummary& summary) {
    if (summary.Title.isEmpty()) return {};
    if (summary.Artist.isEmpty()) return summary.Title;
    return summary.Artist + QStringLiteral(" - ") + summary.Title;
}

QString LengthText(qint64 ms) {
    if (ms < 0) return {};
    const qint64 seconds = ms / 1000;
    const QChar zero(u'0');
    // Part seconds are dropped: 225900 ms is 225 s and gives "3:45", while 3725000 ms gives
    // "1:02:05".
    if (seconds < 3600) return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, zero);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}
