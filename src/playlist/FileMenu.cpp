/*
 * Turns clicks in the file menu into changes of the playlist: it adds files, folders and CD
 * tracks, and loads, saves and empties playlists. mFMenu_Click checks the shared guards and
 * dispatches to one method per item; the CD and load submenus enter through their own handlers
 * with their own checks. Additions append a header with its songs, prune headers while the list
 * display is held back, and then call AutoStart. Loads and folder or CD scans set Refreshing and
 * update the displayed state before and after the work. PlaylistFileName decides where a plain
 * save writes and what a reload reads, so the methods that change it redirect both.
 */
#include "playlist/FileMenu.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "playlist/AddFilesFilter.h"
#include "playlist/AllowedItem.h"
#include "playlist/PlaylistWriter.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace {

std::vector<PlayerView::FileFilter> PlaylistFilter() {
    return {{Text(10), QStringLiteral("*.m3u")}};
}

// Cuts at the last "/": "/m/a.m3u" gives "/m". A slash at position 0 and no slash at all both give
// "/", so the result is never empty.
QString FolderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

// BasePath is a prefix of the file name, not a folder: "m3u" is appended as it is, with neither a
// slash nor a dot added.
QString FileMenu::DefaultPlaylist() const {
    return p_.switches.BasePath + QStringLiteral("m3u");
}

void FileMenu::mFMenu_Click(int index) {
    const Guards& g = p_.guards;
    if (g.Busy) return;
    // Adding, emptying, loading and reloading do nothing while a scan or a load changes the
    // playlist: a load would empty it under the scan, and the exit would then save the remnant.
    const bool needsIdle =
        index == 0 || index == 1 || index == 2 || index == 6 || index == 7 || index == 9 || index == 13;
    // Saving (10, 11) and quitting (15) still pass while a scan runs. Index 3 is missing from the
    // list because mCDMenu_Click tests Working itself.
    if (needsIdle && g.Working) return;
    switch (index) {
    case 0:
        AddFiles();
        break;
    case 1:
        AddFolder();
        break;
    case 2:
        OpenPlaylist(true);
        break;
    case 3:
        mCDMenu_Click(0);
        break;
    case 6:
        NewPlaylist();
        break;
    case 7:
        OpenPlaylist(false);
        break;
    case 9:
        ReloadPlaylist();
        break;
    case 10:
        p_.playlistFile.SavePlaylist(p_.playlistFile.PlaylistFileName);
        break;
    case 11:
        SavePlaylistAs();
        break;
    case 13:
        ClearPlaylist();
        break;
    case 15:
        p_.exit.Quit();
        break;
    default:
        break;
    }
}

// --- adding -------------------------------------------------------------------------------------------

void FileMenu::AddFiles() {
    // Nothing to choose when every type is switched off (a value written by hand).
    const std::vector<PlayerView::FileFilter> filter = AddFilesFilter(p_.settings.DisabledFiles);
    if (filter.empty()) return;
    const QStringList chosen = p_.view.OpenFilesDialog(Text(34), filter, LastDir, true);
    if (chosen.isEmpty()) return;
    // The guard was tested before the dialog opened, and work may have begun since. The wait comes
    // before `first` is read, since entries added by that work would make the index stale.
    p_.clock.WaitWhile([this] { return p_.guards.Working; });

    Playlist& list = p_.playlist;
    const QString folder = FolderOf(chosen.first());
    const int first = list.EntryCount();
    {
        // Holds back the display of new rows until the block ends, so pruning has to happen inside
        // it and AutoStart after it.
        Playlist::ListUntouched untouched(list);
        if (!list.Append(Playlist::MakeRecord(HeaderEntry, false, QString()),
                         QString(Playlist::HeaderMark) + u' ' + folder))
            return;
        // Set only once the header was accepted; a refused header leaves the folder of the
        // previous choice for the next dialog.
        LastDir = folder;
        for (const QString& path : chosen) {
            const QString name = path.mid(path.lastIndexOf(u'/') + 1);
            if (PlaylistLine::HasLineBreak(path)) continue; // it could not be written as a playlist line
            const int kind = AllowedItem(path);
            // Lets codes 1 to 4 through; 0 (not admitted) and 255 (a playlist) fall outside the
            // range.
            if (kind < AdmitDirectory || kind > AdmitCdTrack) continue;
            QString text = QStringLiteral("    ");
            // Takes the track number out of the name: in "Track01.cda" the dot is at 7, so two
            // characters from position 5 give "01".
            if (kind == AdmitCdTrack)
                text += Text(30, name.mid(5, name.indexOf(u'.') - 5));
            else
                text += name;
            // The path is put together from the folder and the name; the root is handled apart
            // because "/" + "/" + name would begin with two slashes.
            if (!list.Append(
                    Playlist::MakeRecord(kind, false, folder == u'/' ? u'/' + name : folder + u'/' + name),
                    text))
                break;
        }
        list.PruneHeaders(true, first);
    }
    p_.songOrder.AutoStart();
}

void FileMenu::AddFolder() {
    Guards& g = p_.guards;
    Playlist& list = p_.playlist;
    // Set before the dialog opens, so that menu items which need an idle player are refused while
    // it is open. It must be cleared on the cancelled path too, which is why the reset stands
    // outside the `if`.
    g.Working = true;
    QString folder = p_.view.BrowseFolder(Text(35));
    // AddDirectory expects no trailing "/": "/music/" becomes "/music", while the root, one
    // character long, stays as it is.
    if (folder.size() > 1 && folder.endsWith(u'/')) folder.chop(1);
    if (!folder.isEmpty()) {
        g.Refreshing = true;
        p_.UpdateDisplay(DisplayUpdate::State);
        p_.clock.DoEvents();
        const int first = list.EntryCount();
        {
            Playlist::ListUntouched untouched(list);
            p_.directoryScan.AddDirectory(folder, 0, true, 0, true, true);
            list.PruneHeaders(true, first);
        }
        // AddDirectory sets Refreshing as well and leaves clearing it to its caller.
        g.Refreshing = false;
        p_.UpdateDisplay(DisplayUpdate::State);
    }
    g.Working = false;
    p_.songOrder.AutoStart();
}

// --- CD drives -------------------------------------------------------------------------------------------

void FileMenu::mCDMenu_Click(int index) {
    Guards& g = p_.guards;
    if (g.Working || g.Busy) return;
    const QString& drives = p_.startup.CdDrives;
    // Also covers a system without CD drives, where menu item 3 still passes index 0.
    if (index < 0 || index >= drives.size()) return;
    g.Working = true;
    g.Refreshing = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    // Each character of CdDrives is one drive letter: with "DE", index 1 gives "E:", the form
    // AddDirectory takes for a virtual CD folder.
    const QString drive = drives[index] + QStringLiteral(":");

    Playlist& list = p_.playlist;
    {
        // The list is rebuilt at the end; the drive's old header and its subtree go first.
        Playlist::BulkChange bulk(list);
        std::vector<bool> removed(static_cast<size_t>(list.EntryCount()), false);
        for (int i = 0; i < list.EntryCount(); ++i) {
            if (list.Kind(i) != HeaderEntry || list.Path(i) != drive) continue;
            removed[i] = true;
            int j = i + 1;
            // The subtree has no end mark; it runs on while entry texts begin with two spaces.
            // With the header at 0 and indented entries at 1 and 2, j stops at 3.
            while (j < list.EntryCount() && list.EntryText(j).startsWith(QLatin1String("  ")))
                removed[j++] = true;
            // The loop's ++i then resumes at j, so another header of the same drive directly
            // behind this subtree is found too.
            i = j - 1;
        }
        const bool hadEntries = std::find(removed.begin(), removed.end(), true) != removed.end();
        list.RemoveMarked(removed);
        // Read after the removal, which shifts the indexes of the entries behind the removed ones.
        const int firstNew = list.EntryCount();
        p_.directoryScan.AddDirectory(drive, 0, true, 0, true, true);
        list.PruneHeaders(true, hadEntries ? firstNew : 0);
        g.Refreshing = false;
        p_.UpdateDisplay(DisplayUpdate::State);
    }
    g.Working = false;
    p_.songOrder.AutoStart();
}

// --- playlist files
// ------------------------------------------------------------------------------------------

void FileMenu::OpenPlaylist(bool append) {
    const QString initial = append ? QString() : FolderOf(p_.playlistFile.PlaylistFileName);
    const QStringList chosen = p_.view.OpenFilesDialog(Text(32), PlaylistFilter(), initial, false);
    // Cancelling, or choosing something that is no playlist, ends here, before anything is saved
    // or cleared.
    if (chosen.isEmpty() || AllowedItem(chosen.first()) != AdmitPlaylist) return;
    const QString path = chosen.first();
    Playlist& list = p_.playlist;
    // The playlist in hand is kept in the default playlist before another one replaces or joins it.
    if (!append || list.EntryCount() > 0) p_.playlistFile.SavePlaylist(DefaultPlaylist());
    // NextPath names the queued song; the display is told before the list is emptied or extended.
    if (!list.NextPath.isEmpty()) p_.UpdateDisplay(DisplayUpdate::QueueCleared);
    if (!append) list.Clear();
    p_.guards.Refreshing = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.clock.DoEvents();
    p_.playlistFile.LoadPlaylist(path, false, append);
    p_.guards.Refreshing = false;
    p_.UpdateDisplay(DisplayUpdate::State);
}

void FileMenu::LoadReplacing(const QString& path) {
    Playlist& list = p_.playlist;
    if (!list.NextPath.isEmpty()) p_.UpdateDisplay(DisplayUpdate::QueueCleared);
    list.Clear();
    p_.guards.Refreshing = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.clock.DoEvents();
    p_.playlistFile.LoadPlaylist(path, false, false);
    p_.guards.Refreshing = false;
    p_.UpdateDisplay(DisplayUpdate::State);
}

// Reads the file again without saving first, unlike OpenPlaylist, so changes not yet saved are
// lost.
void FileMenu::ReloadPlaylist() {
    LoadReplacing(p_.playlistFile.PlaylistFileName);
}

// Goes further than ClearPlaylist: it also forgets the autorefresh folders and points
// PlaylistFileName back to the default playlist, so the next plain save writes there.
// ClearPlaylist leaves both alone.
void FileMenu::NewPlaylist() {
    Playlist& list = p_.playlist;
    list.Clear();
    list.CurrentEntry = 0;
    if (!list.NextPath.isEmpty()) p_.UpdateDisplay(DisplayUpdate::QueueCleared);
    p_.autoRefresh.RefreshDir.clear();
    p_.autoRefresh.RefreshSubdirs.clear();
    p_.autoRefresher.ShowAutoRefreshItems();
    p_.playlistFile.PlaylistFileName = DefaultPlaylist();
    list.FillDirList();
}

void FileMenu::ClearPlaylist() {
    Playlist& list = p_.playlist;
    if (!list.NextPath.isEmpty()) p_.UpdateDisplay(DisplayUpdate::QueueCleared);
    list.Clear();
    list.CurrentEntry = 0;
    list.FillDirList();
}

void FileMenu::SavePlaylistAs() {
    QString name = p_.view.SaveFileDialog(Text(33), PlaylistFilter(), QString());
    if (name.isEmpty()) return;
    // "mix" becomes "mix.m3u", while "MIX.M3U" is kept. The kind is tested on the completed name,
    // so an existing directory called "mix.m3u" is refused.
    if (!name.endsWith(QLatin1String(".m3u"), Qt::CaseInsensitive)) name += QStringLiteral(".m3u");
    const int kind = AllowedItem(name);
    if (kind != AdmitPlaylist && kind != -1) return;
    if (!p_.playlistFile.SavePlaylist(name)) return;
    // Adopted only after a successful save; after a failed one, save and reload keep using the old
    // file.
    p_.playlistFile.PlaylistFileName = name;
    // A playlist saved beside the default playlist shows up in the load submenu.
    if (QFileInfo(name).absolutePath() == QFileInfo(p_.switches.BasePath).absolutePath()) ListPlaylists();
}

// --- the load submenu
// ---------------------------------------------------------------------------------------

void FileMenu::mFPLoad_Click(int index) {
    if (p_.guards.Busy || p_.guards.Working) return;
    if (index == 0) {
        ListPlaylists();
    } else if (index >= 2 && index - 2 < PlaylistNames.size()) {
        // LoadPlaylist replaces the playlist only once the file could be read: a playlist that was
        // deleted since the menu was filled leaves the playlist in hand.
        p_.playlistFile.LoadPlaylist(QDir(PlaylistFolder()).filePath(PlaylistNames[index - 2]), false, false);
        Playlist& list = p_.playlist;
        // The queue holds both an index and a path. It survives only if that index still exists
        // and names the same path: entry 5 queued before a playlist of three entries is loaded is
        // stale.
        const bool queueStale = list.NextEntry < 0 || list.NextEntry >= list.EntryCount() ||
                                list.Path(list.NextEntry) != list.NextPath;
        if (!list.NextPath.isEmpty() && queueStale) p_.songOrder.ClearQueue();
    }
}

QString FileMenu::PlaylistFolder() const {
    // Playlists are saved beside the default playlist, so they are listed from there too.
    return FolderOf(p_.switches.BasePath);
}

void FileMenu::ListPlaylists() {
    WindowState& w = p_.window;
    // The default playlist itself is never listed. (Name filters match without regard to case.)
    const QString own = QFileInfo(DefaultPlaylist()).fileName();
    QStringList names;
    const QDir folder(PlaylistFolder());
    const QStringList found =
        folder.entryList({QStringLiteral("*.m3u")}, QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QString& name : found) {
        if (name == own) continue;
        if (AllowedItem(folder.filePath(name)) != AdmitPlaylist) continue;
        names << name;
        // The limit applies before sorting, so with more playlists than it allows, the folder's
        // own order decides which are listed.
        if (names.size() >= MaxPlaylistNames) break;
    }
    // Compares without regard to case; names that differ only in case keep the order in which they
    // were found.
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });

    const QString menu = QStringLiteral("mFPLoad");
    // Hides the items left over from a longer list, so it must run while PlaylistNames still holds
    // the old names. Going from five names to three, k is 3 and 4 and items 5 and 6 disappear;
    // name k sits at item k + 2, as mFPLoad_Click expects.
    for (int k = static_cast<int>(names.size()); k < PlaylistNames.size(); ++k)
        w.SetMenuVisible(menu, k + 2, false);
    PlaylistNames = names;
    w.SetMenuVisible(menu, 1, !names.isEmpty());
    for (int i = 0; i < names.size(); ++i) {
        // "&" marks the access key; an "&" of the name itself is doubled to stay a character.
        w.SetMenuCaption(menu, i + 2,
                         QStringLiteral("&") + QString(names[i]).replace(u'&', QStringLiteral("&&")));
        w.SetMenuVisible(menu, i + 2, true);
    }
}

void FileMenu::Click(int) {}

// Unqualified calls in this class's methods arrive here. The leading "::" selects the free
// function; without it the method would call itself endlessly.
int FileMenu::AllowedItem(const QString& path) {
    return ::AllowedItem(path);
}
