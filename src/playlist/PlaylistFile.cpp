#include "playlist/PlaylistFile.h"

#include "base/AtomicFile.h"
#include "base/CdTrackPath.h"
#include "base/FileName.h"
#include "base/RegularFile.h"
#include "base/TextFileReader.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "playlist/PlaylistReader.h"
#include "playlist/PlaylistWriter.h"
#include "velloria/SoundLibrary.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <sys/stat.h>

namespace {

// "D:" or "D:/Track07.cda" on a drive letter: the drive's upper-case letter, else a null character.
// Index of the first song of the playlist, 0 when there is none.
int FirstSong(const Playlist& list) {
    for (int i = 0; i < list.EntryCount(); ++i)
        if (Playlist::IsSong(list.Kind(i))) return i;
    return 0;
}

} // namespace

bool PlaylistFile::FileExists(const QString& path, CdTrackCounts* cache) const {
    if (path.isEmpty()) return false;
    const char drive = CdTrackPath::DriveOf(path);
    if (drive != 0 && p_.startup.CdDrives.contains(QChar(drive))) {
        // A CD drive is a folder of "TrackNN.cda" files, one per track of the disc in it.
        if (path.size() <= 3) return true;
        const std::optional<CdTrackPath> cd = CdTrackPath::Parse(path);
        if (!cd) return false;
        const int slot = drive - 'A';
        int tracks = cache ? (*cache)[slot] : -1;
        if (tracks < 0) {
            auto* engine = p_.sound.Library();
            tracks = engine ? engine->FSOUND_CD_GetNumTracks(drive) : 0;
            if (cache) (*cache)[slot] = tracks;
        }
        return cd->track <= tracks;
    }
    if (path.contains(QChar(0))) return false; // no file name holds a NUL
    struct stat attributes;
    return ::stat(EncodeFileName(path).constData(), &attributes) == 0;
}

bool PlaylistFile::LoadPlaylist(const QString& path, bool showProgress, bool append) {
    if (path.isEmpty() || p_.guards.Working || p_.autoRefresh.AutoRefreshSetupOpen) return false;
    p_.guards.EndWatch = false;
    QString file = path;
    if (file.size() > 1 && file.startsWith(u'"') && file.endsWith(u'"')) file = file.mid(1, file.size() - 2);

    Playlist& list = p_.playlist;
    bool result = false;
    QString lastSongPath;
    {
        // Nothing is cleared before the first line was read: a file that cannot be read leaves the
        // playlist as it was.
        TextFileReader reader(file);
        QString firstLine;
        if (!reader.IsEmpty() && reader.ReadLine(firstLine)) {
            Playlist::BulkChange bulk(list);
            if (!append) {
                PlaylistFileName = file;
                p_.autoRefresh.Clear();
                list.Clear();
            }
            PlaylistReader lines(p_, append);
            result = firstLine == QLatin1String(Header)
                         ? lines.ReadDialect(reader)
                         : lines.ReadPlainM3u(firstLine, reader, QFileInfo(file).absolutePath());
            lastSongPath = lines.LastSongPath;
            // A file cut short here is not saved over without a copy of it (SavePlaylist).
            const QString absolute = QFileInfo(file).absoluteFilePath();
            if (!result && !append && !readInPart_.contains(absolute)) {
                readInPart_.insert(absolute);
                p_.view.SetSplashStatus(Text(720, file));
            }
        }
    }

    if (showProgress) p_.view.SetSplashStatus(Text(106));
    p_.autoRefresher.ShowAutoRefreshItems();
    p_.autoRefresher.xAutoRefreshNow({.noSelect = true, .force = true, .listUntouched = true});
    {
        Playlist::BulkChange bulk(list);
        list.PruneHeaders(true, 0);
    }

    // The last song: its stored path wins over its stored number. Without either, the playlist
    // starts with its first song: the current entry is the entry just before it (a header), so
    // that playing the current entry and stepping to the next one both reach the first song.
    const QString& wanted = lastSongPath.isEmpty() ? p_.play.SongPath : lastSongPath;
    const int found = wanted.isEmpty() ? 0 : list.FindEntry(lastSongPath, p_.play.SongPath);
    if (list.CurrentEntry == 0 || list.CurrentEntry >= list.EntryCount())
        list.CurrentEntry = std::max(FirstSong(list) - 1, 0);
    if (found != 0) list.CurrentEntry = found;
    if (list.CurrentEntry > 0 && list.CurrentEntry < list.EntryCount())
        list.SelectEntry(list.CurrentEntry, false);

    p_.guards.EndWatch = true;
    p_.songOrder.AutoStart();
    return result;
}

bool PlaylistFile::SavePlaylist(const QString& path) {
    const QString target = path.isEmpty() ? PlaylistFileName : path;
    if (target.isEmpty()) {
        PlaylistFileName.clear();
        return true;
    }
    if (!p_.switches.MayWrite(target)) return false;
    if (!KeepBackupIfCut(target)) return false;
    TextFileWriter out;
    WritePlaylistText(out, p_);
    if (!out.Save(target)) return false;
    PlaylistFileName = target;
    return true;
}

bool PlaylistFile::KeepBackupIfCut(const QString& target) {
    const QString absolute = QFileInfo(target).absoluteFilePath();
    if (!readInPart_.contains(absolute)) return true;
    if (IsRegularFile(target)) {
        // Not saved at all rather than saved over the only whole copy.
        QFile old;
        if (!OpenRegularFile(old, target)) return false;
        const QByteArray content = old.readAll();
        if (old.error() != QFileDevice::NoError || !AtomicFile::Write(BackupName(target), content))
            return false;
    }
    readInPart_.remove(absolute);
    return true;
}
