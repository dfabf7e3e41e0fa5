// The playlist: two parallel arrays of up to 32768 entries, mirrored row for row by the list view.
//
// EntryRecord(i): character 1 the kind (0 text, 1 header, 2 module, 3 stream, 4 CD track),
// character 2 the refresh tag (0 ordinary, 1 made by autorefresh), the path from character 3.
// EntryText(i): the displayed row, indented two spaces per tree level.
//
// The class is also the list view's model (row i shows EntryText(i)) and owns the selection, so the
// marks and the focus row live here and work headless. Bulk operations fill the arrays inside a
// BulkChange and the view is rebuilt once at its end.
#pragma once

#include <QAbstractListModel>
#include <QItemSelectionModel>
#include <QStringListModel>
#include <functional>
#include <memory>
#include <vector>

struct Guards;
class SongSummaries;
class WindowState;

enum EntryKind : int {
    TextEntry = 0,
    HeaderEntry = 1,
    ModuleSong = 2,
    StreamSong = 3,
    CdTrack = 4,
};

class Playlist : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int MaxEntries = 32768;
    static constexpr QChar HeaderMark = QChar(0xBB); // "»"

    Playlist(Guards& guards, WindowState& window);
    ~Playlist() override;

    // --- the arrays ---------------------------------------------------------------------------
    int EntryCount() const { return static_cast<int>(records_.size()); }
    const QString& EntryRecord(int i) const { return records_[i]; }
    const QString& EntryText(int i) const { return texts_[i]; }
    int Kind(int i) const { return records_[i].isEmpty() ? int(TextEntry) : records_[i][0].unicode(); }
    bool IsRefreshEntry(int i) const { return records_[i].size() > 1 && records_[i][1].unicode() == 1; }
    QString Path(int i) const { return records_[i].mid(2); }
    int Indent(int i) const;
    static bool IsSong(int kind) { return kind >= ModuleSong && kind <= CdTrack; }
    static QString MakeRecord(int kind, bool refreshTag, const QString& path);

    int CurrentEntry = 0; // the song that plays, or the one Play opens
    int NextEntry = 0;    // the queued entry, meaningful only while NextPath is not empty
    QString NextPath;     // empty: nothing queued
    QString NextText;

    // --- entry-level rules ------------------------------------------------------------------
    // Appends an entry; false (nothing added) when the playlist holds 32768 entries.
    bool Append(const QString& record, const QString& text);
    // Removes entry i with the index fix-ups, without pruning.
    void RemoveAt(int i);
    // Removes entry i with the fix-ups, then prunes empty headers (a single removal).
    void RemoveEntry(int i);
    // Empties the playlist (the arrays and the view); the indices are left to the caller.
    void Clear();
    // Replaces the text of entry i (the view follows).
    void SetEntryText(int i, const QString& text);

    // Groups changes that rebuild the view once at the end (nesting allowed).
    class BulkChange {
    public:
        explicit BulkChange(Playlist& p);
        ~BulkChange();
        BulkChange(const BulkChange&) = delete;
        BulkChange& operator=(const BulkChange&) = delete;

    private:
        Playlist& p_;
    };

    // Appends made while one is alive stay out of the view (the list box is left untouched, so a
    // scan can prune its own new entries first); at its end the new rows are added to the view in
    // one step, keeping the marks of the rows above. Nesting allowed.
    class ListUntouched {
    public:
        explicit ListUntouched(Playlist& p);
        ~ListUntouched();
        ListUntouched(const ListUntouched&) = delete;
        ListUntouched& operator=(const ListUntouched&) = delete;

    private:
        Playlist& p_;
    };
    // Adds the rows appended since the view last heard of them.
    void ShowNewRows();

    // Removes every entry i with removed[i] set in one pass and rebuilds the view once. The marks
    // and the focus row of the surviving rows are kept. Indices (current entry, queue) are left to
    // the caller.
    void RemoveMarked(const std::vector<bool>& removed);
    // Replaces entry i (record and text).
    void SetEntry(int i, const QString& record, const QString& text);
    // Keeps entries 0..count-1 only (inside a bulk change).
    void Truncate(int count);
    // Marks every row that is not marked and unmarks the others.
    void InvertSelection();

    // --- shared operations ----------------------------------------------------------------------
    void PruneHeaders(bool listUntouched, int fromIndex);
    // Index of the entry whose path is `path` (empty: `songPath`), 0 when none.
    int FindEntry(const QString& path, const QString& songPath) const;
    void SelectEntry(int index, bool keepOthers);
    void FillDirList();
    void DirListGo();
    void DirListMark();

    // Called when a removal clears the queue (the display then shows the queue cleared).
    std::function<void()> OnQueueCleared;
    // Empties the queue and tells OnQueueCleared.
    void ClearQueue();
    // The index fix-ups after entry i was removed: the current entry and the queued entry move up
    // with the entries below i; removing the queued entry clears the queue.
    void FixIndicesAfterRemoval(int i);

    // --- list view -------------------------------------------------------------------------------
    QItemSelectionModel& Selection() { return selection_; }
    bool IsSelected(int row) const;
    std::vector<int> SelectedRows() const;
    int ListIndex() const; // the focus row, -1 when none

    // The directory drop-down eDropDown(0): header rows and, per row, the entry it shows.
    QStringListModel& DirList() { return dirList_; }
    const std::vector<int>& DirRowEntry() const { return dirRowEntry_; }
    int DirListIndex = -1; // selected row of the drop-down

    // --- song titles (PlaylistTitles.cpp) -----------------------------------------------------------
    // With titles shown, a song's row reads "Artist - Title" from its tags (its file name where it
    // has none) and LengthRole gives its playing time; a header's LengthRole gives the total of the
    // songs it holds. Only the rows shown change: EntryText, and everything that works on it, keeps
    // the file names. Titles are read in the background and kept in `titleCacheFile`.
    static constexpr int LengthRole = Qt::UserRole + 1;
    void ShowSongTitles(bool on, const QString& titleCacheFile);
    bool SongTitlesShown() const { return summaries_ != nullptr; }
    // "n songs, h:mm:ss" for a selection of two songs or more; empty otherwise.
    QString SelectionTotal() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // Rows can be dragged out of the view (what the drag carries is DragDrop's business).
    Qt::ItemFlags flags(const QModelIndex& index) const override;
signals:
    // The list view scrolls so that this row is visible.
    void ensureVisible(int row);

public:
    QVariant data(const QModelIndex& index, int role) const override;

private:
    void EraseEntry(int i);
    QVariant TitleData(int row, int role) const;
    void WantAllSongs();
    void CountHeaderTotals() const;
    void SelectRow(int row, bool selected);

    Guards& guards_;
    WindowState& window_;
    std::vector<QString> records_;
    std::vector<QString> texts_;
    int bulkDepth_ = 0;
    int untouchedDepth_ = 0;
    int shownRows_ = 0; // rows the view knows of; lags behind EntryCount while the list is untouched
    QItemSelectionModel selection_;
    QStringListModel dirList_;
    std::vector<int> dirRowEntry_;
    std::unique_ptr<SongSummaries> summaries_;
    bool allSongsWanted_ = false;
    mutable std::vector<qint64> headerTotals_; // per row; valid while totalsCounted_
    mutable bool totalsCounted_ = false;
};
