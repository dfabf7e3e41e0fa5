// The shutdown countdown (the countdown window): 64 steps of 250 ms fill its bar, the 65th closes
// the player, whose exit then asks the system to power the computer off. Where the system would not
// switch the computer off (asked when the countdown opens), the window says so and the 65th step
// stops playback instead, the player staying. "&Cancel" or Esc stops it
// and leaves the player as it was. Opened by command 590, by the shutdown timer and by the close
// box under "/SHUTDOWN".
#pragma once

#include <QString>

class Player;

class Countdown {
public:
    explicit Countdown(Player& player) : p_(player) {}

    // Shows the countdown window and starts counting from the beginning (also when it is open).
    void Open();
    // The 250 ms tick; one that arrives while the previous one still runs is skipped.
    void CountdownTimerProc();
    // "&Cancel" or Esc: the countdown stops and its window closes; no power-off is asked for.
    void Cancel();
    // The window goes (also at the exit): the tick is taken down once it is not running.
    void Unload();
    bool IsOpen() const { return open_; }

    static constexpr int Steps = 64; // the bar is full after this many ticks; the next one acts
    // The time of day as the window shows it, "hh:mm:ss".
    static QString TimeText(int hundredths);

private:
    Player& p_;
    bool open_ = false;
    bool powerOffPossible_ = true; // asked of the system when the countdown opens
};
