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
    int TrayMode = 255; // 255: not yet decided
    int TrayRefreshTime = 0;

private:
    Player& p_;
};
