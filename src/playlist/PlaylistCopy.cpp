/*
 * Builds new entries from the selected songs, or text for the clipboard. The selection is taken as
 * a sorted list of rows first, and headers and text rows are passed over when songs are copied.
 * CopyToEnd only appends, so existing indices stay valid; Crop replaces the whole list and must
 * then find the current and queued songs again.
 */
#include "playlist/PlaylistCopy.h"

#include "base/ScopedFlag.h"
#include "base/TextTable.h"
#include "core/Player.h"

namespace {

QString GroupHeaderText() {
    return QString(Playlist::HeaderMark) + u' ' + Text(31);
}

// A copy of a song: an ordinary entry (a copy of an autorefresh entry loses its tag, so it is saved
// with the playlist), shown by its file name below the header.
void AppendCopy(Playlist& list, int k) {
    const QString& record = list.EntryRecord(k);
    list.Append(Playlist::MakeRecord(list.Kind(k), false, list.Path(k)),
                QStringLiteral("    ") + SongControl::EntryFileName(record));
}

} // namespace

void PlaylistCopy::CopyToEnd() {
    Playlist& list = p_.playlist;
    if (list.EntryCount() < 2 || p_.guards.Working) return;
    const std::vector<int> selected = list.SelectedRows();
    // Holds the new rows back from the view until the method returns, then adds them in one step,
    // so existing marks stay.
    Playlist::ListUntouched untouched(list);
    const int header = list.EntryCount();
    if (!list.Append(Playlist::MakeRecord(HeaderEntry, false, QString()), GroupHeaderText())) return;
    for (int k : selected) {
        if (k >= header) break;
        if (!Playlist::IsSong(list.Kind(k))) continue;
        if (list.EntryCount() >= Playlist::MaxEntries) break;
        AppendCopy(list, k);
    }
}

void PlaylistCopy::Crop() {
    Playlist& list = p_.playlist;
    const std::vector<int> selected = list.SelectedRows();
    if (p_.guards.Working || list.EntryCount() < 2 || selected.size() < 2) return;

    // Records and texts are built before Truncate empties the arrays they come from.
    std::vector<std::pair<QString, QString>> kept; // record, text
    kept.reserve(selected.size());
    for (int k : selected) {
        if (!Playlist::IsSong(list.Kind(k))) continue;
        kept.emplace_back(Playlist::MakeRecord(list.Kind(k), false, list.Path(k)),
                          QStringLiteral("    ") + SongControl::EntryFileName(list.EntryRecord(k)));
    }
    {
        Playlist::BulkChange bulk(list);
        list.Truncate(0);
        list.Append(Playlist::MakeRecord(HeaderEntry, false, QString()), GroupHeaderText());
        for (const auto& [record, text] : kept)
            if (!list.Append(record, text)) break;
    }
    list.FillDirList();

    // The current and queued songs are found again by their paths.
    const int current = p_.playlistMenu.CurrentSongEntry();
    list.CurrentEntry = current;
    if (!list.NextPath.isEmpty()) {
        const int queued = list.FindEntry(list.NextPath, p_.play.SongPath);
        // FindEntry gives 0 both for no match and for entry 0, so Path(0) decides whether the
        // queue is kept.
        if (queued != 0 || list.Path(0) == list.NextPath)
            list.NextEntry = queued;
        else
            list.ClearQueue();
    }
    if (current != 0) list.SelectEntry(current, true);
}

void PlaylistCopy::CopyNames(bool paths) {
    Playlist& list = p_.playlist;
    const ScopedFlag working(p_.guards.Working);
    const std::vector<int> selected = list.SelectedRows();
    auto line = [&](int k) { return paths ? list.Path(k) : SongControl::EntryFileName(list.EntryRecord(k)); };
    QStringList lines;
    for (int k : selected)
        if (list.Kind(k) != HeaderEntry) lines << line(k);
    // Reached only when the selection gave no line from a row other than a header. Headers without
    // a path, such as the group header made above, are left out.
    if (lines.isEmpty())
        for (int k : selected)
            if (!list.Path(k).isEmpty()) lines << line(k);
    if (!lines.isEmpty()) {
        const QString crlf = QStringLiteral("\r\n");
        // Names a and b give an empty line, a, b and another empty line.
        p_.view.SetClipboardText(crlf + lines.join(crlf) + crlf + crlf);
    }
}
