// The playlist's rows with song titles and lengths (see Playlist.h).
#include "base/TextTable.h"
#include "playlist/Playlist.h"
#include "playlist/SongSummaries.h"

namespace {

std::optional<SummaryKind> SummaryKindOf(int entryKind) {
    if (entryKind == StreamSong) return SummaryKind::Stream;
    if (entryKind == ModuleSong) return SummaryKind::Module;
    return std::nullopt; // CD tracks keep their names; text and header rows are no songs
}

} // namespace

// Switches the rows between plain texts and song summaries inside a model reset, since the text of
// many rows may change at once. Asking for the present state returns early, so the signals are not
// connected twice.
void Playlist::ShowSongTitles(bool on, const QString& titleCacheFile) {
    if (on == SongTitlesShown()) return;
    beginResetModel();
    if (on) {
        summaries_ = std::make_unique<SongSummaries>(titleCacheFile);
        // An arrived summary can change a song's row and the totals of the headers above it, so
        // the whole shown range is refreshed. With no rows shown there is no last index to report.
        connect(summaries_.get(), &SongSummaries::arrived, this, [this] {
            totalsCounted_ = false;
            if (shownRows_ > 0)
                emit dataChanged(index(0), index(shownRows_ - 1), {Qt::DisplayRole, LengthRole});
        });
        // Any change of the rows: every song is read, the totals counted again.
        for (auto signal : {&Playlist::rowsInserted, &Playlist::rowsRemoved})
            connect(this, signal, summaries_.get(), [this] { WantAllSongs(); });
        // The endResetModel call below emits modelReset, so this connection also starts the first
        // reading when titles are switched on. Its context object is the summaries object, so
        // destroying that ends the connection.
        connect(this, &Playlist::modelReset, summaries_.get(), [this] { WantAllSongs(); });
        connect(this, &Playlist::dataChanged, summaries_.get(), [this] { totalsCounted_ = false; });
    } else {
        summaries_.reset();
    }
    totalsCounted_ = false;
    endResetModel();
}

void Playlist::WantAllSongs() {
    totalsCounted_ = false;
    // Once for a burst of changes: the list is walked when the burst is over.
    if (allSongsWanted_) return;
    allSongsWanted_ = true;
    // The queued call runs from the event loop, after the code that changes the rows has returned,
    // so many insertions in one go lead to a single walk.
    QMetaObject::invokeMethod(
        summaries_.get(),
        [this] {
            allSongsWanted_ = false;
            std::vector<SongSummaries::Request> wanted;
            for (int i = 0; i < EntryCount(); ++i) {
                const std::optional<SummaryKind> kind = SummaryKindOf(Kind(i));
                if (!kind) continue;
                QString path = Path(i);
                if (!summaries_->Find(path)) wanted.push_back({*kind, std::move(path)});
            }
            summaries_->Want(std::move(wanted), false);
        },
        Qt::QueuedConnection);
}

// Needs summaries_ to exist. A song without a summary shows its plain text and no length for now;
// the arrived signal later refreshes the rows, and the view asks again.
QVariant Playlist::TitleData(int row, int role) const {
    if (role != Qt::DisplayRole && role != LengthRole) return {};
    const int kind = Kind(row);
    if (kind == HeaderEntry) {
        if (role == Qt::DisplayRole) return texts_[row];
        CountHeaderTotals();
        return headerTotals_[row] > 0 ? LengthText(headerTotals_[row]) : QString();
    }
    const std::optional<SummaryKind> summaryKind = SummaryKindOf(kind);
    if (!summaryKind) return role == Qt::DisplayRole ? QVariant(texts_[row]) : QVariant();
    QString path = Path(row);
    const SongSummary* summary = summaries_->Find(path);
    if (!summary) {
        // A row on screen: read before the others.
        summaries_->Want({{*summaryKind, std::move(path)}}, true);
        return role == Qt::DisplayRole ? QVariant(texts_[row]) : QVariant();
    }
    if (role == LengthRole) return LengthText(summary->LengthMs);
    const QString line = SummaryLine(*summary);
    // The row's indentation is put back in front of the title, so it keeps its depth in the tree.
    return line.isEmpty() ? texts_[row] : QString(Indent(row), u' ') + line;
}

// Sums the known song lengths per header in one pass and keeps them until totalsCounted_ is
// cleared. With headers at indents 0 and 2, a song of 60000 ms at indent 4 adds to both; a
// following row at indent 2 closes the second header but not the first.
void Playlist::CountHeaderTotals() const {
    if (totalsCounted_) return;
    totalsCounted_ = true;
    headerTotals_.assign(records_.size(), 0);
    // The headers that hold the row at hand: those above it with less indentation.
    std::vector<std::pair<int, int>> open; // indent, row
    for (int i = 0; i < EntryCount(); ++i) {
        const int indent = Indent(i);
        while (!open.empty() && open.back().first >= indent)
            open.pop_back();
        if (Kind(i) == HeaderEntry) {
            open.emplace_back(indent, i);
            continue;
        }
        if (!SummaryKindOf(Kind(i))) continue;
        const SongSummary* summary = summaries_->Find(Path(i));
        if (!summary || summary->LengthMs <= 0) continue;
        for (const auto& [headerIndent, header] : open)
            headerTotals_[header] += summary->LengthMs;
    }
}

// Songs of unknown length are counted but add nothing to the total. Fewer than two selected songs
// give an empty text.
QString Playlist::SelectionTotal() const {
    if (!summaries_) return {};
    int songs = 0;
    qint64 total = 0;
    for (int row : SelectedRows()) {
        if (!IsSong(Kind(row))) continue;
        ++songs;
        if (const SongSummary* summary = summaries_->Find(Path(row)); summary && summary->LengthMs > 0)
            total += summary->LengthMs;
    }
    if (songs < 2) return {};
    return TextN(721, {QString::number(songs), LengthText(total)});
}
