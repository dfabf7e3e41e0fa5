// The Playlist menu (also the playlist's popup menu): its items by index, and the removal of the
// selected entries.
#pragma once

class Player;

class PlaylistMenu {
public:
    explicit PlaylistMenu(Player& player) : p_(player) {}

    // The Click handler of the menu: 0 play item (skip), 1 play item (end song), 2 play next,
    // 4 find current song, 7 select random item, 8 go to directory, ...
    void Click(int index);
    // Removes the selected songs; without `songsOnly` also the selected headers with their subtrees.
    void RemoveSelected(bool songsOnly);

private:
    Player& p_;
};
