// The state of the menus: captions from the text table and the design marks and visibility, and
// whether an item can be reached by the user at all.
#pragma once

#include <QString>

class Player;

class Menus {
public:
    explicit Menus(Player& player) : p_(player) {}

    // Every item's caption, check mark and visibility as designed, then the marks of the settings.
    // (The rules that follow settings and the playlist later are SettingMarks' and AutoRefresh's.)
    void SetDesignState();

    // True when the user can reach the item: it, the item that opens its menu, and so on up to the
    // menu bar, are all shown and enabled. Hidden or greyed items do nothing, even by their keys.
    bool Reachable(const QString& items, int index) const;

private:
    Player& p_;
};
