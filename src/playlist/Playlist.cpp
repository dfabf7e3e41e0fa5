/*
 * Keeps the playlist in two arrays, records_ and texts_, that change together, and tells the view
 * of changes through the Qt model signals. shownRows_ is the number of leading rows the view knows
 * of; it falls behind EntryCount while a ListUntouched lives and catches up in ShowNewRows or at
 * the end of a BulkChange. Changing the arrays and fixing the indices are separate steps: code
 * that removes entries must follow with FixIndicesAfterRemoval or set CurrentEntry and NextEntry
 * anew. Pruning ends by refilling the directory drop-down, whose rows point back into the arrays
 * through dirRowEntry_.
 */
#include "playlist/Playlist.h"

#include "core/Guards.h"
#include "playlist/SongSummaries.h"
#include "ui/WindowState.h"

#include <algorithm>

// Room for the largest playlist is reserved at once, so Append, which stops at MaxEntries, does
// not reallocate the arrays.
Playlist::Playlist(Guards& guards, WindowState& window) : guards_(guards), window_(window), selection_(this) {
    records_.reserve(MaxEntries);
    texts_.reserve(MaxEntries);
}

// Defined here, where SongSummaries is a complete type; the unique_ptr in the header sees only its
// forward declaration.
Playlist::~Playlist() = default;

// The two leading characters are raw code values, not digits: a stream at "/a.mp3" gives U+0003,
// U+0000 and the path, 8 characters in all. Path and FindEntry rely on a prefix of exactly two.
QString Playlist::MakeRecord(int kind, bool refreshTag, const QString& path) {
    QString record;
    record.reserve(path.size() + 2);
    record += QChar(kind);
    record += QChar(refreshTag ? 1 : 0);
    record += path;
    return record;
}

int Playlist::Indent(int i) const {
    const QString& t = texts_[i];
    int n = 0;
    while (n < t.size() && t[n] == u' ')
        ++n;
    return n;
}

// --- bulk changes ------------------------------------------------------------------------------

Playlist::BulkChange::BulkChange(Playlist& p) : p_(p) {
    // Only the outermost change starts the reset; nested ones just raise the depth, since Qt's
    // begin and end calls must pair up.
    if (p_.bulkDepth_++ == 0) p_.beginResetModel();
}

Playlist::BulkChange::~BulkChange() {
    if (--p_.bulkDepth_ != 0) return;
    // While a ListUntouched is alive the reset must not reveal new rows: with 10 rows shown and 15
    // entries pruned to 12, the view still gets 10. Without one it gets them all.
    p_.shownRows_ = p_.untouchedDepth_ > 0 ? std::min(p_.shownRows_, p_.EntryCount()) : p_.EntryCount();
    p_.endResetModel();
}

Playlist::ListUntouched::ListUntouched(Playlist& p) : p_(p) {
    ++p_.untouchedDepth_;
}

Playlist::ListUntouched::~ListUntouched() {
    if (--p_.untouchedDepth_ == 0) p_.ShowNewRows();
}

void Playlist::ShowNewRows() {
    // Inside a bulk change nothing is announced, because the reset at its end covers the new rows.
    if (bulkDepth_ > 0 || shownRows_ >= EntryCount()) return;
    beginInsertRows(QModelIndex(), shownRows_, EntryCount() - 1);
    shownRows_ = EntryCount();
    endInsertRows();
}

// --- entry-level rules ---------------------------------------------------------------------------

bool Playlist::Append(const QString& record, const QString& text) {
    if (EntryCount() >= MaxEntries) return false;
    const int row = EntryCount();
    // A row is announced only when the view already knows all rows before it; otherwise the insert
    // would skip the hidden ones, so the row waits for ShowNewRows.
    const bool notify = bulkDepth_ == 0 && untouchedDepth_ == 0 && shownRows_ == row;
    if (notify) beginInsertRows(QModelIndex(), row, row);
    records_.push_back(record);
    texts_.push_back(text);
    if (notify) {
        shownRows_ = row + 1;
        endInsertRows();
    }
    return true;
}

void Playlist::EraseEntry(int i) {
    // A row the view shows is removed from it at once; rows it has not been told of yet, and
    // everything inside a bulk change, need no notice.
    const bool notify = bulkDepth_ == 0 && i < shownRows_;
    if (notify) beginRemoveRows(QModelIndex(), i, i);
    records_.erase(records_.begin() + i);
    texts_.erase(texts_.begin() + i);
    if (notify) {
        // Lowered before endRemoveRows, because listeners of that signal may ask for rowCount.
        --shownRows_;
        endRemoveRows();
    }
}

void Playlist::FixIndicesAfterRemoval(int i) {
    // When the current entry itself goes, the index steps back by one: with entry 3 current and
    // removed, it becomes 2, and the entry after it is the one that moved into place 3. Entry 0
    // stays 0.
    if (CurrentEntry != 0 && CurrentEntry >= i) --CurrentEntry;
    if (!NextPath.isEmpty()) {
        if (i < NextEntry) {
            --NextEntry;
        } else if (i == NextEntry) {
            ClearQueue();
        }
    }
}

void Playlist::ClearQueue() {
    // The path is emptied before the callback runs, so the callback already finds nothing queued.
    // NextEntry and NextText keep their old values, which mean nothing without a path.
    NextPath.clear();
    if (OnQueueCleared) OnQueueCleared();
}

void Playlist::RemoveAt(int i) {
    if (i < 0 || i >= EntryCount()) return;
    EraseEntry(i);
    FixIndicesAfterRemoval(i);
}

void Playlist::RemoveEntry(int i) {
    RemoveAt(i);
    PruneHeaders(false, 0);
}

void Playlist::Clear() {
    BulkChange bulk(*this);
    records_.clear();
    texts_.clear();
}

void Playlist::SetEntryText(int i, const QString& text) {
    texts_[i] = text;
    // Rows the view has not been told of need no signal; they are read fresh when they appear.
    if (bulkDepth_ == 0 && i < shownRows_) emit dataChanged(index(i), index(i), {Qt::DisplayRole});
}

void Playlist::SetEntry(int i, const QString& record, const QString& text) {
    records_[i] = record;
    SetEntryText(i, text);
}

void Playlist::Truncate(int count) {
    BulkChange bulk(*this);
    if (count < EntryCount()) {
        records_.resize(static_cast<size_t>(count));
        texts_.resize(static_cast<size_t>(count));
    }
}

void Playlist::RemoveMarked(const std::vector<bool>& removed) {
    // New index of every surviving row, -1 for a removed one.
    std::vector<int> newIndex(records_.size(), -1);
    // Survivors are numbered in order: removing rows 1 and 3 of five gives 0, -1, 1, -1, 2. Rows
    // beyond the end of a shorter removed vector survive.
    int kept = 0;
    for (int i = 0; i < EntryCount(); ++i)
        if (i >= static_cast<int>(removed.size()) || !removed[i]) newIndex[i] = kept++;
    if (kept == EntryCount()) return;

    // Marks and focus are read before the bulk change, because the model reset at its end clears
    // the selection model.
    const std::vector<int> marked = SelectedRows();
    const int focus = ListIndex();
    {
        BulkChange bulk(*this);
        for (int i = 0; i < EntryCount(); ++i) {
            // A survivor only moves towards the front, so going upwards overwrites just slots
            // already moved or removed. A row that keeps its place is skipped, which avoids moving
            // a string onto itself.
            if (newIndex[i] < 0 || newIndex[i] == i) continue;
            records_[newIndex[i]] = std::move(records_[i]);
            texts_[newIndex[i]] = std::move(texts_[i]);
        }
        records_.resize(static_cast<size_t>(kept));
        texts_.resize(static_cast<size_t>(kept));
    }
    // The surviving marks, as ranges of consecutive rows.
    QItemSelection keep;
    int first = -1, last = -1;
    for (int row : marked) {
        if (row >= static_cast<int>(newIndex.size()) || newIndex[row] < 0) continue;
        const int now = newIndex[row];
        // Neighbouring survivors join into one range, even across removed rows: marks on old rows
        // 2 and 4 become 1 and 2 if only 0 and 3 went. This needs the ascending order SelectedRows
        // gives.
        if (first >= 0 && now == last + 1) {
            last = now;
            continue;
        }
        if (first >= 0) keep.select(index(first), index(last));
        first = last = now;
    }
    if (first >= 0) keep.select(index(first), index(last));
    selection_.select(keep, QItemSelectionModel::Select);
    if (focus >= 0 && kept > 0) {
        // The focus stays on its row, or moves to the first row after it that survived.
        int row = focus;
        while (row < static_cast<int>(newIndex.size()) && newIndex[row] < 0)
            ++row;
        // When nothing after the focus row survived, the focus goes to the new last row.
        const int target = row < static_cast<int>(newIndex.size()) ? newIndex[row] : kept - 1;
        selection_.setCurrentIndex(index(target), QItemSelectionModel::NoUpdate);
    }
}

void Playlist::InvertSelection() {
    if (EntryCount() == 0) return;
    selection_.select(QItemSelection(index(0), index(EntryCount() - 1)), QItemSelectionModel::Toggle);
}

// --- shared operations ---------------------------------------------------------------------------

void Playlist::PruneHeaders(bool listUntouched, int fromIndex) {
    // Whether the view hears of a removal follows from what it shows (EraseEntry): rows it does not
    // show yet are the untouched list, rows it shows are removed from it at once, so the view never
    // shows other rows than the arrays.
    Q_UNUSED(listUntouched);
    // One pass from the end: a header goes when it is last, or when the next entry that stays is a
    // header at its level or above. Then all of them go in one step (a big folder of empty folders
    // would otherwise take a removal per header).
    std::vector<bool> removed(static_cast<size_t>(EntryCount()), false);
    std::vector<int> gone; // descending
    int next = -1;         // the nearest entry after i that stays
    for (int i = EntryCount() - 1; i >= std::max(fromIndex, 0); --i) {
        // Because next is the nearest entry that stays, nested empty headers go in the same pass.
        // With headers at indents 0, 2 and 0 followed by a song, the third stays, then the second
        // (2 >= 0) and the first (0 >= 0) both go.
        if (Kind(i) == HeaderEntry &&
            (next < 0 || (Kind(next) == HeaderEntry && Indent(i) >= Indent(next)))) {
            removed[i] = true;
            gone.push_back(i);
        } else {
            next = i;
        }
    }
    if (!gone.empty()) {
        RemoveMarked(removed);
        // The indices in gone are those from before the removal. Taken from the highest down, none
        // of them is shifted by the ones already handled, as if the entries had been removed one
        // by one.
        for (int i : gone)
            FixIndicesAfterRemoval(i);
    }
    FillDirList();
}

int Playlist::FindEntry(const QString& path, const QString& songPath) const {
    const QString& wanted = path.isEmpty() ? songPath : path;
    auto pathEquals = [&](int i) {
        const QString& r = records_[i];
        // Compares in place, without the copy Path would make, as this may run for every entry.
        // The length test rejects most candidates cheaply.
        return r.size() - 2 == wanted.size() && QStringView(r).mid(2) == wanted;
    };
    // The same path may occur several times; the current entry is preferred to an earlier
    // duplicate.
    if (CurrentEntry >= 0 && CurrentEntry < EntryCount() && pathEquals(CurrentEntry)) return CurrentEntry;
    for (int i = 0; i < EntryCount(); ++i)
        if (pathEquals(i)) return i;
    // Also the answer for a real match at entry 0, so callers that care must compare Path(0)
    // themselves.
    return 0;
}

void Playlist::SelectRow(int row, bool selected) {
    selection_.select(index(row), selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

void Playlist::SelectEntry(int target, bool keepOthers) {
    if (EntryCount() == 0 || target > EntryCount() - 1 || target < 0 || guards_.Working) return;
    if (keepOthers)
        SelectRow(target, false);
    else
        selection_.clearSelection();
    // Two rows above and below the target come into view with it.
    if (target > 0) emit ensureVisible(std::max(target - 2, 0));
    if (target != EntryCount() - 1) emit ensureVisible(std::min(target + 2, EntryCount() - 1));
    // Moves the focus and marks the row in one call, leaving other marks alone; which of them
    // remain was settled above.
    selection_.setCurrentIndex(index(target), QItemSelectionModel::Select);
    emit ensureVisible(target);
}

void Playlist::FillDirList() {
    window_.SetVisible(Control::eDropDown, DirectoriesList, false);
    // Read before the caption is overwritten below, so that the directory shown before can be
    // found again among the new rows.
    const QString remembered = window_.Get(Control::eLabel, DirectoryLabel).Caption;
    dirRowEntry_.clear();
    DirListIndex = -1;
    if (EntryCount() == 0) {
        dirList_.setStringList({});
        window_.SetEnabled(Control::eLabel, DirectoryLabel, false);
        window_.SetEnabled(Control::eButton, DirectoriesButton, false);
        window_.SetCaption(Control::eLabel, DirectoryLabel, QString());
        window_.SetHorizontalExtent(0);
        return;
    }
    QStringList rows;
    int markRow = -1;
    qsizetype longest = 0;
    for (int i = 0; i < EntryCount(); ++i) {
        longest = std::max(longest, texts_[i].size());
        if (Kind(i) != HeaderEntry) continue;
        if (markRow < 0 && texts_[i] == remembered) markRow = static_cast<int>(rows.size());
        rows << texts_[i];
        dirRowEntry_.push_back(i);
    }
    dirList_.setStringList(rows);
    // The width follows the longest text of all entries, not just headers: 50 characters give 354.
    window_.SetHorizontalExtent(static_cast<int>(longest) * 7 + 4);
    const bool several = rows.size() != 1;
    window_.SetEnabled(Control::eLabel, DirectoryLabel, several);
    window_.SetEnabled(Control::eButton, DirectoriesButton, several);
    // A match on the first row leaves DirListIndex at -1.
    if (several && markRow > 0) DirListIndex = markRow;
    window_.SetCaption(Control::eLabel, DirectoryLabel, rows.isEmpty() ? QString() : texts_[0]);
}

void Playlist::DirListGo() {
    if (EntryCount() == 0 || DirListIndex < 0 || DirListIndex >= static_cast<int>(dirRowEntry_.size()))
        return;
    const int h = dirRowEntry_[DirListIndex];
    // dirRowEntry_ dates from the last FillDirList, so the entry is checked against the present
    // count. Unlike in HistoryGo, entry 0 can be selected here.
    if (h < EntryCount() && EntryCount() > 1) {
        SelectEntry(EntryCount() - 1, true);
        SelectEntry(h, false);
    }
}

void Playlist::DirListMark() {
    const QString caption = window_.Get(Control::eLabel, DirectoryLabel).Caption;
    const QStringList rows = dirList_.stringList();
    const auto it = std::find(rows.begin(), rows.end(), caption);
    if (it != rows.end()) DirListIndex = static_cast<int>(it - rows.begin());
}

// --- list view -------------------------------------------------------------------------------------

bool Playlist::IsSelected(int row) const {
    return selection_.isSelected(index(row));
}

std::vector<int> Playlist::SelectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& i : selection_.selectedRows())
        rows.push_back(i.row());
    // The selection model promises no order, while callers rely on playlist order, among them
    // RemoveMarked for its ranges and Crop for the order of the songs.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int Playlist::ListIndex() const {
    const QModelIndex current = selection_.currentIndex();
    return current.isValid() ? current.row() : -1;
}

int Playlist::rowCount(const QModelIndex& parent) const {
    // Inside a bulk change the arrays may already be shorter than shownRows_, so the smaller
    // number counts. A valid parent has no children, as the list is flat.
    return parent.isValid() ? 0 : std::min(shownRows_, EntryCount());
}

Qt::ItemFlags Playlist::flags(const QModelIndex& index) const {
    return QAbstractListModel::flags(index) | (index.isValid() ? Qt::ItemIsDragEnabled : Qt::NoItemFlags);
}

QVariant Playlist::data(const QModelIndex& i, int role) const {
    if (!i.isValid() || i.row() >= EntryCount()) return {};
    // With titles on, the row's content comes from TitleData; texts_ itself still holds the file
    // names.
    if (summaries_) return TitleData(i.row(), role);
    return role == Qt::DisplayRole ? QVariant(texts_[i.row()]) : QVariant();
}
