// What the autorefresh setup window edits: a working copy of the autorefresh directory list and the
// interval. The player's list changes only when the window closes, and a changed list is scanned
// at once.
//
// The working list keeps the list's rules: sorted by code point, no directory twice, none inside a
// listed directory whose subdirectories are included.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class Player;

class AutoRefreshSetup {
public:
    explicit AutoRefreshSetup(Player& player) : p_(player) {}

    // The window opens: the working copy of the player's list; playlists do not load meanwhile.
    void Load();
    // The window closes: refused (false) while a playlist operation runs. Otherwise the interval
    // becomes the number in `minutesText` (rounded; 0 when `timed` is clear or the text holds no
    // number) and a changed list replaces the player's and is scanned at once.
    bool Unload(bool timed, const QString& minutesText);
    // The window goes without applying anything (the session ends).
    void Cancel();
    // The interval the window shows at first: the player's when set, else 60 (and not ticked).
    bool Timed() const;
    QString MinutesText() const;

    // Adds a directory (an absolute path) with its subdirectories unless a listed directory lies
    // inside it. Nothing happens when it is listed already or covered by a listed directory with
    // subdirectories, or when its name holds a line break (the playlist file could not keep it).
    // The row it went to, else -1.
    int Add(const QString& dir);
    // Dropped files (the names a drop's uri-list holds): each one that is an existing directory is
    // added while the list takes more. The row of the last one added, else -1.
    int AddDropped(const QStringList& files);
    // Ticking a row's box covers the directories inside it: they leave the list.
    void SetSubdirs(int row, bool included);
    void Remove(int row);
    void RemoveAll();
    // Drops and "&Add" are accepted below the list's limit.
    bool TakesMore() const;

    std::vector<QString> Dirs;
    std::vector<bool> Subdirs;
    bool Changed = false;

private:
    Player& p_;
};
