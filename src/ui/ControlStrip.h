// The control strip of small text buttons and the indicator labels below the title.
#pragma once

#include <QString>

class Player;

class ControlStrip {
public:
    explicit ControlStrip(Player& player) : p_(player) {}

    // A click on eLabel(index), 0..5: previous, play, pause, stop, next, end song.
    void Click(int index);

private:
    Player& p_;
};
