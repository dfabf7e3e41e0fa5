#include "playlist/DragDrop.h"

#include "base/RegularFile.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "playlist/AllowedItem.h"
#include "playlist/PlaylistWriter.h"

namespace {

// The folder a dropped folder's URI names, without a trailing "/" (the root stays "/").
QString FolderName(QString path) {
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

// The folder of a file: its path up to the last "/" ("/" for a file in the root).
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

int DragDrop::FirstNonHeader(int index) const {
    const Playlist& list = p_.playlist;
    index = std::max(index, 0);
    while (index < list.EntryCount() && list.Kind(index) == HeaderEntry)
        ++index;
    return std::min(index, list.EntryCount());
}

// --- dropping files ----------------------------------------------------------------------------------

void DragDrop::OLEDragDrop(const QStringList& files) {
    if (DragFromList) return;
    bool replaced = false;
    const int first = AddDropped(files, replaced);
    if (first < 0 || replaced || !RightDrag || first >= p_.playlist.EntryCount()) return;
    DropPosition = first;
    p_.view.PopupMenu(QStringLiteral("mPP"), 0);
}

int DragDrop::AddDropped(const QStringList& files, bool& replaced, bool autoStart) {
    Guards& g = p_.guards;
    if (g.Working || g.Busy || files.isEmpty()) return -1;
    Playlist& list = p_.playlist;
    const int first = list.EntryCount();
    const int kind = files.size() == 1 ? AllowedItem(files.first()) : NotAdmitted;
    if (kind == AdmitPlaylist) {
        replaced = true;
        return ReplaceByPlaylist(files.first()) ? 0 : -1;
    }
    g.Working = true;
    g.Refreshing = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    {
        Playlist::ListUntouched untouched(list);
        if (kind == AdmitDirectory)
            p_.directoryScan.AddDirectory(FolderName(files.first()), 0, true, 0, true, true);
        else
            AddDroppedFiles(files);
        list.PruneHeaders(true, first);
        g.Refreshing = false;
        p_.UpdateDisplay(DisplayUpdate::State);
    }
    g.Working = false;
    if (autoStart) p_.songOrder.AutoStart();
    return first;
}

void DragDrop::AddDroppedFiles(const QStringList& files) {
    Playlist& list = p_.playlist;
    if (!list.Append(Playlist::MakeRecord(HeaderEntry, false, QString()),
                     QString(Playlist::HeaderMark) + u' ' + FolderOf(files.first())))
        return;
    const QString total = QString::number(files.size());
    for (qsizetype n = 0; n < files.size(); ++n) {
        if (n > 0 && n % FilesPerPump == 0) {
            // A drop of thousands of files keeps the window answering and shows how far it got.
            p_.display.ShowProgressCaption(QStringLiteral("%1 %2/%3").arg(Text(61)).arg(n).arg(total));
            p_.clock.DoEvents();
        }
        if (list.EntryCount() >= Playlist::MaxEntries) break;
        const QString& path = files[n];
        // A name with a line break could not be written as a playlist line.
        if (PlaylistLine::HasLineBreak(path)) continue;
        const QString name = path.mid(path.lastIndexOf(u'/') + 1);
        const int kind = AllowedItem(path);
        if (kind == AdmitDirectory) {
            p_.directoryScan.AddDirectory(FolderName(path), 1, false, 0, true, true);
        } else if (kind == AdmitModule || kind == AdmitStream) {
            // A pipe or a device named like a song is no song.
            if (IsOtherThanRegularFile(path)) continue;
            list.Append(Playlist::MakeRecord(kind, false, path), QStringLiteral("    ") + name);
        } else if (kind == AdmitCdTrack) {
            list.Append(Playlist::MakeRecord(kind, false, path),
                        QStringLiteral("    ") + Text(30, name.mid(5, name.indexOf(u'.') - 5)));
        }
    }
    // The caption shows the state again (the display update that follows shows a changed one).
    if (p_.display.ShownState == StateDisplay::RefreshingState)
        p_.window.SetWindowCaption(p_.display.ShownCaption);
}

bool DragDrop::ReplaceByPlaylist(const QString& file) {
    // A file that cannot be a playlist (gone, a pipe, a folder) changes nothing, not even the file
    // that "Save playlist" writes to.
    if (!IsRegularFile(file)) return false;
    Playlist& list = p_.playlist;
    PlaylistFile& files = p_.playlistFile;
    // The playlist in hand is kept in the default playlist first; when it cannot be kept there, it
    // is not replaced.
    const QString kept = p_.switches.BasePath + QStringLiteral("m3u");
    if (list.EntryCount() > 0 && p_.switches.MayWrite(kept) && !files.SavePlaylist(kept)) return false;
    // One that could not be read leaves the playlist as it was; one read in part replaced it.
    const bool loaded = files.LoadPlaylist(file, false, false) || files.PlaylistFileName == file;
    const bool queueStale = list.NextEntry < 0 || list.NextEntry >= list.EntryCount() ||
                            list.Path(list.NextEntry) != list.NextPath;
    if (!list.NextPath.isEmpty() && queueStale) p_.songOrder.ClearQueue();
    return loaded;
}

void DragDrop::AddNamed(const QStringList& files) {
    bool replaced = false;
    const int first = AddDropped(files, replaced, false);
    if (first < 0 || replaced) return;
    const int i = FirstNonHeader(first);
    if (i < p_.playlist.EntryCount()) p_.playlist.CurrentEntry = i;
}

bool DragDrop::PlayNamed(const QStringList& files) {
    bool replaced = false;
    const int first = AddDropped(files, replaced, false);
    if (first < 0) return false;
    // A playlist replaced the playlist: it starts as a dropped one does.
    if (replaced) {
        p_.songOrder.AutoStart();
        return true;
    }
    const int i = FirstNonHeader(first);
    if (i >= p_.playlist.EntryCount()) return true;
    p_.playlist.SelectEntry(i, false);
    PlayNow(i);
    return true;
}

// --- dropping on the strip labels ----------------------------------------------------------------------

void DragDrop::eLabel_OLEDragDrop(int index, const QStringList& files, bool fromList) {
    const Guards& g = p_.guards;
    if (g.Busy || g.Working) return;
    Playlist& list = p_.playlist;
    int i = 0;
    if (fromList) {
        i = list.ListIndex();
        if (list.SelectedRows().empty() || i < 0 || i >= list.EntryCount()) return;
        if (!Playlist::IsSong(list.Kind(i))) return;
    } else {
        bool replaced = false;
        const int first = AddDropped(files, replaced);
        if (first < 0) return;
        i = FirstNonHeader(first);
        if (i >= list.EntryCount()) return;
        list.SelectEntry(i, false);
    }
    switch (index) {
    case 1:
    case 9:
        PlayNow(i);
        break;
    case 4:
    case 5:
        Queue(i, index == 5);
        break;
    default:
        break;
    }
}

// --- the popup after an asking drop --------------------------------------------------------------------

void DragDrop::mPPMenu_Click(int index) {
    if (index < 1 || index > 6 || p_.guards.Busy || p_.guards.Working) return;
    DropPosition = FirstNonHeader(DropPosition);
    if (DropPosition >= p_.playlist.EntryCount()) return;
    p_.playlist.SelectEntry(DropPosition, false);
    switch (index) {
    case 3:
        PlayNow(DropPosition);
        break;
    case 4:
    case 6:
        Queue(DropPosition, index == 4);
        break;
    default:
        break;
    }
}

void DragDrop::PlayNow(int i) {
    p_.songControl.StopSong(true, false);
    p_.playlist.CurrentEntry = i;
    p_.songControl.PlaySong();
}

void DragDrop::Queue(int i, bool endSong) {
    p_.songOrder.QueueEntry(i);
    if (endSong) p_.songOrder.SongEnded(true, false);
}

// --- dragging entries out of the playlist ----------------------------------------------------------------

QStringList DragDrop::lPlayList_OLEStartDrag() {
    Guards& g = p_.guards;
    if (g.Busy || g.Working || p_.switches.Locked) return {};
    g.Working = true;
    const Playlist& list = p_.playlist;
    const std::vector<int> rows = list.SelectedRows();
    QStringList files;
    bool found = false;
    for (int row : rows) {
        const int kind = list.Kind(row);
        if (kind == HeaderEntry) continue;
        found = true; // a text entry counts as found, though it names no file
        if (kind != TextEntry) files << list.Path(row);
    }
    if (!found) {
        // Only headers: the folders they stand for ("D:" is a CD drive's folder "D:/").
        for (int row : rows) {
            QString path = list.Path(row);
            if (path.isEmpty()) continue;
            if (DirectoryScan::IsCdDriveFolder(path)) path += u'/';
            files << path;
        }
    }
    g.Working = false;
    DragFromList = true;
    return files;
}

void DragDrop::lPlayList_OLECompleteDrag() {
    DragFromList = false;
}
