#include "playlist/PlaylistWriter.h"

#include "base/AtomicFile.h"
#include "core/Player.h"

#include <algorithm>

void WritePlaylistText(TextFileWriter& out, const Player& p) {
    const Playlist& list = p.playlist;
    const AutoRefreshDirs& dirs = p.autoRefresh;
    const Settings& s = p.settings;
    out.Reserve(static_cast<qsizetype>(list.EntryCount()) * 96 + 4096);

    out.WriteLine(PlaylistFile::Header);
    out.WriteLine(QStringLiteral("#iAutoRefreshTimer=%1").arg(dirs.RefreshMinutes));
    out.WriteLine(QStringLiteral("#iLastSong=%1,").arg(list.CurrentEntry + 1) + p.play.SongPath);
    out.WriteLine(QStringLiteral("#iRemoveMissingSongs=") + SettingsFile::BoolText(s.RemoveMissingSongs));
    out.WriteLine(QStringLiteral("#iRemovePlayedSongs=") + SettingsFile::BoolText(s.RemovePlayedSongs));
    out.WriteLine(QStringLiteral("#iRepeatMode=%1").arg(s.RepeatMode));
    for (int i = 0; i < dirs.RefreshDirCount(); ++i)
        out.WriteLine(QStringLiteral("#a") + SettingsFile::BoolText(dirs.RefreshSubdirs[i]) + u',' +
                      dirs.RefreshDir[i]);

    QString line;
    for (int i = 0; i < list.EntryCount(); ++i) {
        if (list.IsRefreshEntry(i)) continue;
        const int kind = list.Kind(i);
        const QStringView path = QStringView(list.EntryRecord(i)).mid(2);
        const QString& text = list.EntryText(i);
        if (kind == TextEntry) {
            out.WriteLine(QStringLiteral("#0") + text);
        } else if (kind == HeaderEntry) {
            out.WriteLine(QStringLiteral("#1") + text);
            line = u'#';
            line += path;
            out.WriteLine(line);
        } else if (Playlist::IsSong(kind)) {
            // Indent level: the indentation in front of the file name, in two-space steps.
            const qsizetype name = path.size() - (path.lastIndexOf(u'/') + 1);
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
