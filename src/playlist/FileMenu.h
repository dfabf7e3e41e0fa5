// The file menu: CD drives, the list of playlists beside the player, new, load, add, save.
#pragma once

#include <QString>

class Player;

class FileMenu {
public:
    explicit FileMenu(Player& player) : p_(player) {}

    // Fills the load-playlist submenu with the playlists in the application folder.
    void ListPlaylists();

    // Kind code of a path: 1 an existing directory; otherwise by extension 2 module, 3 stream,
    // 4 CD track, 255 playlist, 0 not admitted. DisabledFiles is not consulted and the file need not
    // exist.
    static int AllowedItem(const QString& path);

private:
    Player& p_;
};
