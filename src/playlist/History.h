// The previously played songs: each path once, at most 64, the most recent last, shown as file
// names in the drop-down eDropDown(1).
#pragma once

#include <QString>
#include <QStringListModel>
#include <vector>

class Player;

class History {
public:
    explicit History(Player& player) : p_(player) {}

    // Records the song at CurrentEntry, which has just started.
    void AddToHistory();
    // Selects (without playing) the playlist row of the song chosen in the drop-down.
    void HistoryGo();
    // Marks the drop-down row of the current song.
    void HistoryMark();

    int HistoryCount() const { return static_cast<int>(paths_.size()); }
    const QString& HistoryPath(int i) const { return paths_[i]; }
    // The rows of eDropDown(1) (file names, oldest first).
    QStringListModel& Rows() { return rows_; }
    int ListIndex = -1; // the selected row of the drop-down, -1 when none

    static constexpr int MaxSongs = 64;

private:
    Player& p_;
    std::vector<QString> paths_;
    QStringListModel rows_;
};
