// The file menu: CD drives, the list of playlists beside the player, new, load, add, save.
#pragma once

#include <QString>

class Player;

class FileMenu {
public:
    explicit FileMenu(Player& player) : p_(player) {}

    // Fills the load-playlist submenu with the playlists in the application folder.
    void ListPlaylists();
    // The File menu's items by index (0 "Add file(s)...", 1 "Add directory...", ...).
    void Click(int index);

private:
    Player& p_;
};
