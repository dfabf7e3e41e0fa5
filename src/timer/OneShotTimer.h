// The one-shot timer that starts or stops playback or shuts the computer down at a set time.
#pragma once

class Player;

class OneShotTimer {
public:
    explicit OneShotTimer(Player& player) : p_(player) {}

    // Run by the playback clock once a second: redraws the timer indicator once a minute and fires
    // the timer when its minute has come.
    void ClockTick();

private:
    Player& p_;
};
