// The state of the menus: captions from the text table, the check marks and visibility rules that
// follow settings and playlist state, and whether an item can be reached by the user at all.
#pragma once

#include <QString>

class Player;

class Menus {
public:
    explicit Menus(Player& player) : p_(player) {}

    // Every item's caption, check mark and visibility as designed, then the marks of the settings.
    void SetDesignState();
    // Check marks that mirror settings: the option toggles (in the Options and tray options menus),
    // the end-song mode and the spectrum.
    void ShowOptionChecks();
    // The end-song mode's marks: Options items 7..9 and tray options items 4..6.
    void ShowEndSongMode();
    // DeleteFiles shows or hides the delete items.
    void ShowDeleteItems();
    // The autorefresh items are shown while autorefresh directories exist.
    void ShowAutoRefreshItems();
    // Sets an Options toggle's mark and that of its twin in the tray options menu.
    void SetOptionChecked(int optionsIndex, bool checked);

    // True when the user can reach the item: it, the item that opens its menu, and so on up to the
    // menu bar, are all shown and enabled. Hidden or greyed items do nothing, even by their keys.
    bool Reachable(const QString& items, int index) const;

private:
    Player& p_;
};
