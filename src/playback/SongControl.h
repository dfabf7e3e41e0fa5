// Turning the current playlist entry into sound: open, play, pause, stop, seek, repeat mode.
#pragma once

#include <QString>

class Player;

class SongControl {
public:
    explicit SongControl(Player& player) : p_(player) {}

    void PlaySong();
    void ApplyRepeatMode();
    // Stops the loaded song; `fade` fades it out when Fading is on, `forceFade` always.
    void StopSong(bool fade, bool forceFade);
    // One sixteenth of the song (streams, CD tracks) or one order (modules) back (-1) or on (+1).
    void SeekStep(int direction);
    // Starts playback after a playlist change when automatic playback is armed (not built yet).
    void AutoStart();
    // Reads the current song's file information again and shows it (not built yet).
    void ReadLate();

private:
    Player& p_;
};
