#include "playlist/AutoRefresh.h"

#include "core/Player.h"

#include <algorithm>

namespace {

int IndentOf(const QString& text) {
    int n = 0;
    while (n < text.size() && text[n] == u' ')
        ++n;
    return n;
}

bool IsHeaderRecord(const QString& record) {
    return !record.isEmpty() && record[0].unicode() == HeaderEntry;
}

// Drops the headers with nothing below them, the rule of Playlist::PruneHeaders: a header goes
// when it is last or the next kept entry is a header at its level or above.
void PruneHeaders(DirectoryScan::Entries& entries) {
    std::vector<QString> records, texts;
    records.reserve(entries.records.size());
    texts.reserve(entries.texts.size());
    for (size_t i = entries.records.size(); i-- > 0;) {
        if (IsHeaderRecord(entries.records[i]) &&
            (records.empty() ||
             (IsHeaderRecord(records.back()) && IndentOf(entries.texts[i]) >= IndentOf(texts.back()))))
            continue;
        records.push_back(std::move(entries.records[i]));
        texts.push_back(std::move(entries.texts[i]));
    }
    std::reverse(records.begin(), records.end());
    std::reverse(texts.begin(), texts.end());
    entries.records = std::move(records);
    entries.texts = std::move(texts);
}

// How many entries before `end` are marked.
int RemovedBefore(const std::vector<bool>& removed, int end) {
    end = std::min(end, static_cast<int>(removed.size()));
    return end <= 0 ? 0 : static_cast<int>(std::count(removed.begin(), removed.begin() + end, true));
}

} // namespace

void AutoRefresh::xAutoRefreshNow(AutoRefreshOptions options) {
    Guards& g = p_.guards;
    // Asked for again while a scan runs (a clock tick or a failing song inside its event pumps):
    // the running scan brings the playlist up to date, and waiting for it here would never end.
    if (running_) return;
    if (g.Working && !options.force) return;
    p_.clock.WaitWhile([&g] { return g.Working; });

    AutoRefreshDirs& dirs = p_.autoRefresh;
    if (dirs.RefreshDirCount() == 0) {
        if (options.force) RemoveByTag(false);
        return;
    }

    running_ = true;
    g.Working = true;
    g.Refreshing = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.clock.DoEvents();

    Playlist& list = p_.playlist;
    int ordinary = 0;
    for (int i = 0; i < list.EntryCount(); ++i)
        ordinary += !list.IsRefreshEntry(i);
    DirectoryScan::Entries scanned;
    scanned.room = Playlist::MaxEntries - ordinary;
    // The scan lets events run: it walks a copy of the list.
    const std::vector<QString> folders = dirs.RefreshDir;
    const std::vector<bool> subdirs = dirs.RefreshSubdirs;
    for (size_t i = 0; i < folders.size(); ++i)
        p_.directoryScan.ScanInto(folders[i], 1, subdirs[i], scanned);
    p_.directoryScan.EndRefresh();
    PruneHeaders(scanned);
    const bool changed = Replace(scanned);

    g.Refreshing = false;
    p_.UpdateDisplay(DisplayUpdate::State);
    g.Working = false;
    running_ = false;
    LastAutoRefreshTime = p_.clock.Hundredths();

    if (options.listUntouched) return;
    // A rebuilt playlist shows the current song again; an unchanged one keeps the user's marks.
    if (!options.noSelect && changed && !p_.play.SongPath.isEmpty()) {
        const int found = list.FindEntry(QString(), p_.play.SongPath);
        if (found != 0) list.SelectEntry(found, false);
    }
    p_.songOrder.AutoStart();
}

bool AutoRefresh::Replace(DirectoryScan::Entries& scanned) {
    Playlist& list = p_.playlist;
    const int count = list.EntryCount();

    // Unchanged: the tagged entries are the tail of the playlist and equal what the scan found.
    const int firstTagged = count - static_cast<int>(scanned.records.size());
    bool same = firstTagged >= 0;
    for (int i = 0; same && i < count; ++i) {
        const bool tagged = list.IsRefreshEntry(i);
        if (i < firstTagged) {
            same = !tagged;
        } else {
            const size_t k = static_cast<size_t>(i - firstTagged);
            same =
                tagged && list.EntryRecord(i) == scanned.records[k] && list.EntryText(i) == scanned.texts[k];
        }
    }
    if (same) return false;

    // The current entry and a queued entry that autorefresh made are looked up again among the new
    // entries by their paths; the others follow their entries.
    const int current = list.CurrentEntry;
    const bool currentTagged = current >= 0 && current < count && list.IsRefreshEntry(current);
    const QString currentRecord = currentTagged ? list.EntryRecord(current) : QString();
    // The autorefresh entries before the current one, nearest first: where the current song is gone,
    // the nearest of them still there becomes current, so that "next" plays what followed it.
    std::vector<QString> before;
    for (int i = current - 1; currentTagged && i >= 0 && list.IsRefreshEntry(i); --i)
        before.push_back(list.EntryRecord(i));
    const int queued = list.NextEntry;
    const bool queueTagged = !list.NextPath.isEmpty() && queued >= 0 && queued < count &&
                             list.IsRefreshEntry(queued) && list.Path(queued) == list.NextPath;
    const QString queuedPath = list.NextPath;

    std::vector<bool> removed(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        removed[i] = list.IsRefreshEntry(i);
    // The entries the user added stay, and with them what points at them.
    if (!currentTagged) FollowCurrent(removed);
    if (!queueTagged) FollowQueue(removed);
    list.RemoveMarked(removed);
    const int first = list.EntryCount();
    {
        Playlist::ListUntouched untouched(list);
        for (size_t k = 0; k < scanned.records.size(); ++k)
            list.Append(scanned.records[k], scanned.texts[k]);
        list.PruneHeaders(true, 0);
    }

    auto findNew = [&](auto matches) {
        for (int i = std::min(first, list.EntryCount()); i < list.EntryCount(); ++i)
            if (matches(i)) return i;
        return -1;
    };
    if (currentTagged) {
        int at = findNew([&](int i) { return list.EntryRecord(i) == currentRecord; });
        // A song that is gone leaves the entry before it current, as a removal does; with nothing of
        // the refresh before it left, the entry before the refreshed block.
        for (size_t k = 0; at < 0 && k < before.size(); ++k)
            at = findNew([&](int i) { return list.EntryRecord(i) == before[k]; });
        list.CurrentEntry = at >= 0 ? at : std::clamp(first - 1, 0, std::max(list.EntryCount() - 1, 0));
    }
    if (queueTagged) {
        const int at =
            findNew([&](int i) { return list.Kind(i) != HeaderEntry && list.Path(i) == queuedPath; });
        if (at >= 0)
            list.NextEntry = at;
        else
            p_.songOrder.ClearQueue();
    }
    return true;
}

void AutoRefresh::FollowCurrent(const std::vector<bool>& removed) {
    // A removed current entry leaves the entry before it current, so that the next song is the one
    // that followed it.
    Playlist& list = p_.playlist;
    if (list.CurrentEntry != 0)
        list.CurrentEntry = std::max(list.CurrentEntry - RemovedBefore(removed, list.CurrentEntry + 1), 0);
}

void AutoRefresh::FollowQueue(const std::vector<bool>& removed) {
    Playlist& list = p_.playlist;
    if (list.NextPath.isEmpty()) return;
    const int queued = list.NextEntry;
    if (queued >= 0 && queued < static_cast<int>(removed.size()) && removed[queued])
        p_.songOrder.ClearQueue();
    else
        list.NextEntry = queued - RemovedBefore(removed, queued);
}

void AutoRefresh::RemoveByTag(bool removeOrdinary) {
    Guards& g = p_.guards;
    if (g.Working) return;
    g.Working = true;
    Playlist& list = p_.playlist;
    std::vector<bool> removed(static_cast<size_t>(list.EntryCount()));
    for (int i = 0; i < list.EntryCount(); ++i)
        removed[i] = list.IsRefreshEntry(i) != removeOrdinary;
    FollowCurrent(removed);
    FollowQueue(removed);
    list.RemoveMarked(removed);
    g.Working = false;
}

void AutoRefresh::ToolsClick(int index) {
    if (p_.guards.Busy || p_.guards.Working) return;
    switch (index) {
    case 0:
        xAutoRefreshNow();
        p_.songOrder.AutoStart();
        break;
    case 1:
    case 2:
        RemoveByTag(index == 2);
        p_.playlist.FillDirList();
        break;
    case 3:
        p_.view.OpenAutoRefreshSetup();
        break;
    default:
        break;
    }
}

void AutoRefresh::ShowAutoRefreshItems() {
    const Switches& s = p_.switches;
    const bool listed = p_.autoRefresh.RefreshDirCount() > 0;
    const bool toolsAllowed = !s.Has("/NOAUTOREFRESH");
    for (int i = 0; i <= 2; ++i)
        p_.window.SetMenuVisible(QStringLiteral("mTMenu"), i, listed && toolsAllowed);
    p_.window.SetMenuVisible(QStringLiteral("mIMenu"), 15, listed);
    if (s.Has("/NOAUTOSETUP"))
        p_.window.SetMenuVisible(QStringLiteral("mTMenu"), 4, !s.Locked && toolsAllowed && listed);
}
