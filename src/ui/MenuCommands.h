// What the menu items do: one click handler per item array, and the way in from the window.
// File, playlist and current-song items are handled by the playlist subsystem (FileMenu,
// PlaylistMenu); the rest is here.
#pragma once

#include <QString>

class Player;

class MenuCommands {
public:
    explicit MenuCommands(Player& player) : p_(player) {}

    // The user chose an item (by mouse or by its key): runs its handler when the item can be
    // reached at all (Menus::Reachable).
    void Choose(const QString& items, int index);
    // Runs the click handler of item `index` of the item array `items`.
    void Click(const QString& items, int index);

    void mCMenu_Click(int index);
    void mCVolume_Click(int index);
    void mOMenu_Click(int index);
    void mOLoadPSet_Click(int index);
    void mTMenu_Click(int index);
    void mHm_Click(int index);
    // "About...": the info window with the sound engine's version and its verdict. With `promo` it
    // cannot be closed; `place` is the number-pad digit that places it (PlayerView::OpenInfoWindow).
    void About(bool promo, QChar place);
    void mIMenu_Click(int index);
    void mIVolume_Click(int index);
    void mIOptions_Click(int index);
    void mMMenu_Click(int index);
    void mMRepeat_Click(int index);

    // "Show player" of the tray and mini menus.
    void ShowPlayer();

private:
    bool Guarded() const;
    void SelectCurrentSong();

    Player& p_;
};
