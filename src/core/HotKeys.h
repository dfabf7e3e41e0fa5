// The system-wide Ctrl+Alt play keys.
#pragma once

#include <QString>

class Player;

class HotKeys {
public:
    explicit HotKeys(Player& player) : p_(player) {}

    void SetGlobalKeys();

private:
    Player& p_;
};
