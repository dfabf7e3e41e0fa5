/*
 * Writes the playlist as text lines that PlaylistReader::ReadDialect can read back: the header,
 * the key lines, the autorefresh directories, then the entries. The key lines must precede the
 * entries because the reader checks RemoveMissingSongs as it meets each entry. A line break inside
 * a value would split it in two, so shown texts get spaces instead and paths with one are left
 * out.
 */
#include "playlist/PlaylistWriter.h"

#include "base/AtomicFile.h"
#include "core/Player.h"

#include <algorithm>

bool PlaylistLine::HasLineBreak(QStringView text) {
    return text.contains(u'\n') || text.contains(u'\r');
}

namespace {

// Shown text with its line breaks as spaces (a text or header entry), so it stays one line.
QString OneLine(const QString& text) {
    if (!PlaylistLine::HasLineBreak(text)) return text;
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

} // namespace

void WritePlaylistText(TextFileWriter& out, const Player& p) {
    const Playlist& list = p.playlist;
    const AutoRefreshDirs& dirs = p.autoRefresh;
    const Settings& s = p.settings;
    out.Reserve(static_cast<qsizetype>(list.EntryCount()) * 96 + 4096);

    out.WriteLine(PlaylistFile::Header);
    out.WriteLine(QStringLiteral("#iAutoRefreshTimer=%1").arg(dirs.RefreshMinutes));
    // Paths with a line break cannot be written (the adders refuse them): they are left out.
    const QString lastSong = PlaylistLine::HasLineBreak(p.play.SongPath) ? QString() : p.play.SongPath;
    // The number is one-based, as the reader subtracts 1 and ignores 0: entry 6 is written as 7.
    // The reader splits at the first comma, so commas in the path survive.
    out.WriteLine(QStringLiteral("#iLastSong=%1,").arg(list.CurrentEntry + 1) + lastSong);
    out.WriteLine(QStringLiteral("#iRemoveMissingSongs=") + SettingsFile::BoolText(s.RemoveMissingSongs));
    out.WriteLine(QStringLiteral("#iRemovePlayedSongs=") + SettingsFile::BoolText(s.RemovePlayedSongs));
    out.WriteLine(QStringLiteral("#iRepeatMode=%1").arg(s.RepeatMode));
    for (int i = 0; i < dirs.RefreshDirCount(); ++i)
        if (!PlaylistLine::HasLineBreak(dirs.RefreshDir[i]))
            out.WriteLine(QStringLiteral("#a") + SettingsFile::BoolText(dirs.RefreshSubdirs[i]) + u',' +
                          dirs.RefreshDir[i]);

    QString line;
    for (int i = 0; i < list.EntryCount(); ++i) {
        if (list.IsRefreshEntry(i)) continue;
        const int kind = list.Kind(i);
        const QStringView path = QStringView(list.EntryRecord(i)).mid(2);
        const QString& text = list.EntryText(i);
        if (PlaylistLine::HasLineBreak(path)) continue;
        if (kind == TextEntry) {
            out.WriteLine(QStringLiteral("#0") + OneLine(text));
        } else if (kind == HeaderEntry) {
            out.WriteLine(QStringLiteral("#1") + OneLine(text));
            // This line is written even when the path is empty, because the reader takes the line
            // after a header as its path and drops the leading "#".
            line = u'#';
            line += path;
            out.WriteLine(line);
        } else if (Playlist::IsSong(kind)) {
            // Indent level: the indentation in front of the file name, in two-space steps.
            const qsizetype name = path.size() - (path.lastIndexOf(u'/') + 1);
            // For a text of four spaces and "a.mod" (9 characters, name 5) the level is 2, which
            // the reader turns back into four spaces. A text shorter than the name gives 0.
            const qsizetype level = std::max<qsizetype>((text.size() - name) / 2, 0);
            line = u'#';
            line += QChar(u'0' + kind);
            line += u',';
            line += QString::number(level);
            out.WriteLine(line);
            out.WriteLine(path);
        }
    }
}
