// Turning the current playlist entry into sound: open, play, pause, stop, seek, repeat mode.
#pragma once

#include <QString>

class Player;

class SongControl {
public:
    explicit SongControl(Player& player) : p_(player) {}

    void PlaySong();
    void ApplyRepeatMode();

private:
    Player& p_;
};
