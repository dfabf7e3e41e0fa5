/*
 * Searches the playlist once per usable line of SearchText and appends what it finds as one new
 * group. Working is set while the group is built, so a call made meanwhile returns at once. Each
 * append reports whether it succeeded; the first refusal ends the remaining copies and search
 * strings, and what was appended before it stays.
 */
#include "playlist/CustomPlaylist.h"

#include "base/TextTable.h"
#include "core/Player.h"

#include <QRegularExpression>

void CustomPlaylist::CreatePList() {
    Guards& g = p_.guards;
    Playlist& list = p_.playlist;
    if (list.EntryCount() == 0 || g.Working || SearchText.isEmpty()) return;
    g.Working = true;
    p_.SetBusy(true);
    const int searched = list.EntryCount(); // the copies go after these and are not searched
    {
        Playlist::ListUntouched untouched(list);
        const QString header = QString(Playlist::HeaderMark) + u' ';
        bool room = list.Append(Playlist::MakeRecord(HeaderEntry, false, QString()), header + Text(31));
        // The window's text box ends its lines with LF; a text from elsewhere may use CR LF.
        const QStringList terms = SearchText.split(QRegularExpression(QStringLiteral("\r?\n")));
        for (const QString& term : terms) {
            if (!room) break;
            if (term.count(u' ') == term.size()) continue; // empty, or only spaces
            std::vector<int> matches;
            // Headers are skipped, so a group's name does not count as a match; the comparison
            // ignores case.
            for (int m = 0; m < searched; ++m)
                if (list.Kind(m) != HeaderEntry && list.EntryText(m).contains(term, Qt::CaseInsensitive))
                    matches.push_back(m);
            auto copy = [&](int m, const char* indent) {
                // The copy keeps the kind and path of its source but is untagged, so removing the
                // autorefresh entries leaves it in the list.
                return list.Append(Playlist::MakeRecord(list.Kind(m), false, list.Path(m)),
                                   QLatin1String(indent) + SongControl::EntryFileName(list.EntryRecord(m)));
            };
            if (matches.empty()) {
                room = list.Append(Playlist::MakeRecord(TextEntry, false, QString()),
                                   QStringLiteral("    ") + Text(76, term));
            } else if (matches.size() == 1) {
                room = copy(matches.front(), "    ");
            } else {
                room = list.Append(Playlist::MakeRecord(HeaderEntry, false, QString()),
                                   QStringLiteral("  ") + header + Text(75, term));
                for (size_t k = 0; room && k < matches.size(); ++k)
                    room = copy(matches[k], "      ");
            }
        }
    }
    g.Working = false;
    // With 10 entries before the run, these hold rows 0 to 9 and the group header is row 10, the
    // value of `searched`.
    list.SelectEntry(searched, false);
    p_.SetBusy(false);
}
