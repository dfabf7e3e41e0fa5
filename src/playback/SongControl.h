// Turning the current playlist entry into sound: open, play, pause, stop, seek, repeat mode.
#pragma once

#include <QString>

class Player;

class SongControl {
public:
    explicit SongControl(Player& player) : p_(player) {}

    void PlaySong();
    void TogglePause();
    void StopSong(bool fade, bool forceFade);
    void SeekStep(int direction);
    void ApplyRepeatMode();
    // Starts playback after a playlist change when automatic playback is armed (not built yet).
    void AutoStart();
    // Reads the current song's file information again and shows it (not built yet).
    void ReadLate();

    // The file name of an entry record: its path after the last "/".
    static QString EntryFileName(const QString& record);

private:
    Player& p_;
};
