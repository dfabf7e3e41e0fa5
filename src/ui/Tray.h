// The tray icon and its tip.
#pragma once

#include <QString>

class Player;

class Tray {
public:
    explicit Tray(Player& player) : p_(player) {}

    // Shows or removes the tray icon as the state asks; `keepBackground` does not bring the main
    // window forward.
    void ShowTray(bool keepBackground = false);
    // Deletes the tray icon and adds it again with the same data (the shell may have lost it).
    void ReAddIcon();
    int TrayMode = 255; // 255: not yet decided
    int TrayRefreshTime = 0;

private:
    Player& p_;
};
