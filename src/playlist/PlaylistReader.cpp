#include "playlist/PlaylistReader.h"

#include "base/CdTrackPath.h"
#include "base/LenientNumber.h"
#include "base/RegularFile.h"
#include "base/TextFileReader.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "playlist/AllowedItem.h"
#include "settings/SettingMarks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The file name part of a path: the text after its last "/".
QStringView FileNamePart(QStringView path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// The integer part of a leniently read number; none when it does not fit 32 bits.
std::optional<int> IntegerPart(QStringView text) {
    return TruncatedInt(LeadingNumber(text));
}

// The indent level of a song line, limited to 0..MaxIndentLevel.
int IndentLevel(QStringView text) {
    const double level = std::trunc(LeadingNumber(text));
    return static_cast<int>(std::clamp(level, 0.0, double(PlaylistReader::MaxIndentLevel)));
}

QString Indented(int spaces, QStringView name) {
    QString text;
    text.reserve(spaces + name.size());
    text.fill(u' ', spaces);
    text += name;
    return text;
}

} // namespace

PlaylistReader::PlaylistReader(Player& player, bool append) : p_(player), append_(append) {
    cdTracks_.fill(-1);
}

bool PlaylistReader::Append(int kind, const QString& path, const QString& text) {
    return p_.playlist.Append(Playlist::MakeRecord(kind, false, path), text);
}

void PlaylistReader::ReadKeyLine(QStringView line) {
    if (append_) return;
    // A key line without "=" or with a number beyond 32 bits changes nothing.
    const QStringView rest = line.mid(2);
    const qsizetype eq = rest.indexOf(u'=');
    if (eq < 0) return;
    const QString key = rest.left(eq).toString().toUpper();
    const QStringView value = rest.mid(eq + 1);
    Settings& s = p_.settings;
    const bool locked = p_.switches.Locked;
    if (key == QLatin1String("AUTOREFRESHTIMER")) {
        if (const auto minutes = IntegerPart(value)) p_.autoRefresh.RefreshMinutes = std::max(*minutes, 0);
    } else if (key == QLatin1String("LASTSONG")) {
        const qsizetype comma = value.indexOf(u',');
        const int n = IntegerPart(comma < 0 ? value : value.left(comma)).value_or(0);
        LastSongPath = comma < 0 ? QString() : value.mid(comma + 1).toString();
        if (n > 0) p_.playlist.CurrentEntry = n - 1;
    } else if (key == QLatin1String("REMOVEMISSINGSONGS")) {
        if (locked) return;
        s.RemoveMissingSongs = value == u"1";
        SettingMarks::ShowRemoveMissingSongs(p_);
    } else if (key == QLatin1String("REMOVEPLAYEDSONGS")) {
        if (locked) return;
        s.RemovePlayedSongs = value == u"1";
        SettingMarks::ShowRemovePlayedSongs(p_);
    } else if (key == QLatin1String("REPEATMODE")) {
        if (locked) return;
        const int n = IntegerPart(value).value_or(-1);
        if (n >= 0 && n <= 2) {
            s.RepeatMode = n;
            p_.songControl.ApplyRepeatMode();
        }
    }
}

void PlaylistReader::ReadAutoRefreshLine(QStringView line) {
    AutoRefreshDirs& dirs = p_.autoRefresh;
    if (dirs.RefreshDirCount() >= AutoRefreshDirs::MaxDirs) return;
    const QStringView rest = line.mid(2).trimmed();
    const qsizetype comma = rest.indexOf(u',');
    const int flag = IntegerPart((comma < 0 ? rest : rest.left(comma)).trimmed()).value_or(-1);
    QStringView dir = comma < 0 ? QStringView() : rest.mid(comma + 1).trimmed();
    // Only absolute paths name a directory; a trailing "/" (but the root's) is not part of the name.
    while (dir.size() > 1 && dir.endsWith(u'/'))
        dir.chop(1);
    if ((flag != 0 && flag != 1) || !dir.startsWith(u'/')) return;
    dirs.MergeFromFile(dir.toString(), flag == 1);
}

bool PlaylistReader::ReadDialect(TextFileReader& file) {
    QString line, pathLine;
    while (file.ReadLine(line)) {
        if (line.size() < 2 || line[0] != u'#') continue;
        const char16_t second = line[1].toUpper().unicode();
        switch (second) {
        case u'I':
            ReadKeyLine(line);
            continue;
        case u'A':
            ReadAutoRefreshLine(line);
            continue;
        case u'0':
            if (!Append(TextEntry, QString(), line.mid(2))) return false;
            continue;
        case u'1':
        case u'2':
        case u'3':
        case u'4':
            break;
        default:
            continue;
        }
        // An entry line: the path follows on the next line (a last line alone is ignored).
        if (file.AtEnd()) break;
        if (!file.ReadLine(pathLine)) break;
        const int kind = second - u'0';
        QString path = kind == HeaderEntry ? pathLine.mid(1) : pathLine;
        QString text;
        if (kind == HeaderEntry) {
            text = line.mid(2);
        } else {
            text = Indented(2 * IndentLevel(QStringView(line).mid(3)), FileNamePart(path));
        }
        // The missing-songs check may have been switched by a key line above, so it is read per entry.
        const bool removeMissing = !path.isEmpty() && p_.settings.RemoveMissingSongs;
        if ((kind == ModuleSong || kind == StreamSong) && path.startsWith(u'/')) {
            // A song file: one look tells whether it is there and whether it is a regular file
            // (a pipe or a device named like a song is never taken).
            const FileFound found = FindFile(path);
            if (found == FileFound::Other || (found == FileFound::Nothing && removeMissing)) continue;
        } else {
            if (removeMissing && !p_.playlistFile.FileExists(path, &cdTracks_)) continue;
            if ((kind == ModuleSong || kind == StreamSong) && IsOtherThanRegularFile(path)) continue;
        }
        if (!Append(kind, path, text)) return false;
    }
    return !file.Failed();
}

bool PlaylistReader::ReadPlainM3u(const QString& firstLine, TextFileReader& file, const QString& folder) {
    if (!Append(HeaderEntry, QString(), QString(Playlist::HeaderMark) + u' ' + Text(31))) return false;
    QString line = firstLine;
    do {
        if (line.startsWith(u'#')) continue;
        // A relative line names a song beside the playlist file, wherever the player was started.
        // Absolute paths and drive paths ("D:/TRACK07.CDA") stay as written.
        const bool drivePath = line.size() > 1 && line[1] == u':';
        if (!line.isEmpty() && !line.startsWith(u'/') && !drivePath)
            line = folder.endsWith(u'/') ? folder + line : folder + u'/' + line;
        const QStringView name = FileNamePart(line);
        // The kind by the name alone; then one look at the file for a song: a folder, a pipe or a
        // device named like one is skipped (a missing song is kept, as the missing-song rule says).
        const int kind = AllowedItemX(name, {});
        if (kind == ModuleSong || kind == StreamSong) {
            if (IsOtherThanRegularFile(line)) continue;
            if (!Append(kind, line, Indented(4, name))) return false;
        } else if (kind == CdTrack && FileMenu::AllowedItem(line) == CdTrack) { // not a folder
            // Only tracks in a drive root written in upper case: "D:/TRACK07.CDA".
            if (CdTrackPath::Parse(line) && QStringView(line).mid(1, 7) == u":/TRACK") {
                if (!Append(CdTrack, line, Indented(4, name))) return false;
            }
        }
    } while (file.ReadLine(line));
    return !file.Failed();
}
