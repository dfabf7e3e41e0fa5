// Reading the current song's file information again after file information or format detection
// was switched on while it played.
#pragma once

#include <QString>

class Player;

class LateReading {
public:
    explicit LateReading(Player& player) : p_(player) {}

    void ReadLate(const QString& argument);

private:
    Player& p_;
};
