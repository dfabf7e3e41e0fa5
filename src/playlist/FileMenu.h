// The file menu: adding files, folders and playlists, CD drives, the list of playlists beside the
// player, new, load, reload, save, save as and clear.
#pragma once

#include <QString>
#include <QStringList>

class Player;

class FileMenu {
public:
    explicit FileMenu(Player& player) : p_(player) {}

    void mFMenu_Click(int index);
    // Refreshes CD drive `index` (its letter's position in CdDrives): its old entries go, its tracks
    // are read anew and appended at the end.
    void mCDMenu_Click(int index);
    // 0 lists the playlists again; 2.. loads the playlist of that item.
    void mFPLoad_Click(int index);

    // Fills the load-playlist submenu with the playlists beside the default playlist.
    void ListPlaylists();
    // The File menu's items by index (0 "Add file(s)...", 1 "Add directory...", ...).
    void Click(int index);

    void AddFiles();
    void AddFolder();
    // Opens a playlist file chosen in the open dialog, replacing the playlist or (`append`) adding to it.
    void OpenPlaylist(bool append);
    void NewPlaylist();
    void ReloadPlaylist();
    void SavePlaylistAs();
    void ClearPlaylist();

    // Kind code of a path (the admission test AllowedItem): 1 an existing directory; otherwise by
    // extension 2 module, 3 stream, 4 CD track, 255 playlist, 0 not admitted.
    static int AllowedItem(const QString& path);

    QString LastDir;           // folder of the last "Add file(s)" choice
    QStringList PlaylistNames; // playlists beside the default playlist, in menu order
    static constexpr int MaxPlaylistNames = 64;

private:
    QString DefaultPlaylist() const;
    // The folder of the default playlist (BasePath's folder), where the load submenu looks.
    QString PlaylistFolder() const;
    void LoadReplacing(const QString& path);

    Player& p_;
};
