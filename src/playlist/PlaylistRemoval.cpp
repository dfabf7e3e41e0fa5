#include "playlist/PlaylistRemoval.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "playlist/Trash.h"

#include <QSet>
#include <numeric>

namespace {

// The first entry at or after k that is not removed yet (path halving keeps the chains short).
int NextAlive(std::vector<int>& next, int k) {
    while (next[k] != k) {
        next[k] = next[next[k]];
        k = next[k];
    }
    return k;
}

} // namespace

void PlaylistRemoval::RemoveSelected(bool songsOnly) {
    Playlist& list = p_.playlist;
    const int count = list.EntryCount();
    if (count == 0 || p_.guards.Working) return;

    // Rows are removed from the last selected one to the first. Entries are only marked here and
    // the arrays are compacted once at the end; since every removal so far lies below the row at
    // hand, that row's index and the indices above it are the same before and after compaction,
    // so the fix-ups work on the indices as they are at each step.
    const std::vector<int> selected = list.SelectedRows();
    std::vector<bool> removed(static_cast<size_t>(count), false);
    std::vector<int> next(static_cast<size_t>(count) + 1);
    std::iota(next.begin(), next.end(), 0);
    int remaining = count;
    auto mark = [&](int k) {
        removed[k] = true;
        next[k] = k + 1;
        --remaining;
    };

    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        const int i = *it;
        if (i >= count || removed[i]) continue;
        if (list.Kind(i) != HeaderEntry) {
            mark(i);
            list.FixIndicesAfterRemoval(i);
            continue;
        }
        if (songsOnly) continue;
        // The header and every following entry indented at least two more spaces: its subtree.
        const int deeper = list.Indent(i) + 2;
        int n = 1;
        mark(i);
        for (int j = NextAlive(next, i + 1); j < count && list.Indent(j) >= deeper;
             j = NextAlive(next, j + 1)) {
            mark(j);
            ++n;
        }
        const int last = i + n - 1;
        if (remaining == 0) continue;
        if (list.CurrentEntry > last)
            list.CurrentEntry -= n;
        else if (list.CurrentEntry >= i)
            list.CurrentEntry = std::min(i, remaining - 1);
        if (!list.NextPath.isEmpty()) {
            if (list.NextEntry > last)
                list.NextEntry -= n;
            else if (list.NextEntry >= i)
                list.ClearQueue();
        }
    }
    list.RemoveMarked(removed);
    list.PruneHeaders(false, 0);
}

void PlaylistRemoval::RemoveAndDelete() {
    if (!p_.settings.DeleteFiles || p_.guards.Working) return;
    Playlist& list = p_.playlist;
    PlayState& play = p_.play;
    Guards& guards = p_.guards;
    guards.EndWatch = false;
    p_.SetBusy(true);
    guards.Working = true;

    // The selected songs' files, each once, in row order. CD tracks have no file to delete.
    QStringList paths;
    QSet<QString> collected;
    for (int row : list.SelectedRows()) {
        if (!Playlist::IsSong(list.Kind(row))) continue;
        const QString path = list.Path(row);
        if (!path.startsWith(u'/') || collected.contains(path)) continue;
        collected.insert(path);
        paths << path;
    }
    const bool currentDeleted = collected.contains(play.SongPath);
    if (!list.NextPath.isEmpty() && collected.contains(list.NextPath))
        p_.UpdateDisplay(DisplayUpdate::QueueCleared);
    if (paths.isEmpty()) {
        guards.EndWatch = true;
        p_.SetBusy(false);
        guards.Working = false;
        return;
    }

    if (currentDeleted && play.Playing) {
        if (play.Paused) {
            p_.songControl.StopSong(false, false);
            play.Playing = false;
            p_.UpdateDisplay(DisplayUpdate::State);
        } else {
            p_.songControl.StopSong(true, false);
        }
    }

    // Every entry of these files goes, selected or not; the current and queued entries follow the
    // entries that stay.
    const int count = list.EntryCount();
    std::vector<bool> removed(static_cast<size_t>(count), false);
    int kept = 0, newCurrent = list.CurrentEntry, newNext = list.NextEntry;
    bool queueGone = false;
    for (int i = 0; i < count; ++i) {
        const QString path = list.Path(i);
        removed[i] = !path.isEmpty() && collected.contains(path);
        if (i == list.CurrentEntry) newCurrent = kept;
        if (!list.NextPath.isEmpty() && i == list.NextEntry) {
            if (removed[i])
                queueGone = true;
            else
                newNext = kept;
        }
        if (!removed[i]) ++kept;
    }
    list.RemoveMarked(removed);
    list.CurrentEntry = newCurrent;
    list.NextEntry = newNext;
    if (queueGone) list.ClearQueue();

    guards.Working = false;
    list.PruneHeaders(false, 0);
    guards.Working = true;

    p_.clock.DoEvents();
    const QString title = WithoutAccessKey(Text(267));
    if (p_.view.Confirm(title, Text(72, QString::number(paths.size())))) {
        const QStringList failed = MoveToTrash(paths);
        if (!failed.isEmpty()) p_.view.ShowMessage(title, Text(73) + u'\n' + failed.join(u'\n'));
    }
    p_.clock.DoEvents();
    guards.Working = false;

    if (currentDeleted) {
        const bool wasPlaying = play.Playing;
        play.Playing = false;
        p_.SetBusy(false);
        if (!list.NextPath.isEmpty()) {
            p_.songOrder.PlayNext(+1, {.forced = true});
        } else if (p_.settings.RepeatMode == 2) {
            list.CurrentEntry = p_.songOrder.RandomEntry();
        } else {
            --list.CurrentEntry;
            p_.songOrder.StepEntry(+1);
        }
        if (wasPlaying) p_.songControl.PlaySong();
    }
    guards.EndWatch = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.SetBusy(false);
}
