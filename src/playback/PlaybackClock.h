// The playback clock, run once a second.
#pragma once

class Player;

class PlaybackClock {
public:
    explicit PlaybackClock(Player& player) : p_(player) {}

    // One tick.
    void eTimerTime();

private:
    Player& p_;
};
