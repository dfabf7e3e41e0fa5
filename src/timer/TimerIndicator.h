// The timer indicator eImage(1) of the main window: its picture, its tool tip and the check mark of
// "&Timer settings..." follow the one-shot timer.
#pragma once

#include <QString>

class Player;

class TimerIndicator {
public:
    explicit TimerIndicator(Player& player) : p_(player) {}

    // Redraws the indicator. With the timer off it also clears the target and the shutdown flag.
    void SetTimerImage();
    // "hh:mm" for a number of minutes.
    static QString ClockText(int minutes);

private:
    Player& p_;
};
