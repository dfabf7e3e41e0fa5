// Commands from other programs: the player's message service on the session bus.
#pragma once

#include <QString>

class Player;

class RemoteControl {
public:
    explicit RemoteControl(Player& player) : p_(player) {}

    // Opens the message service; false when it cannot be registered.
    bool Start();
    void Stop();

private:
    Player& p_;
};
