// Which entry plays next: repeat modes, the random choice, stepping, the play-next queue, what
// happens when a song ends, the three ways of playing a chosen entry, and automatic playback.
#pragma once

class Player;

class SongOrder {
public:
    explicit SongOrder(Player& player) : p_(player) {}

    void PlayNext(bool forced, int direction, bool crossfade, bool fadeOut);
    void SongEnded(bool stillSounding, bool byUser);
    int StepEntry(int direction, bool noPlay, bool fadeOut, bool fromSelection, bool crossfade);
    int RandomEntry();
    void AutoStart();
    // Plays the focus row of the playlist: 0 skip (now), 1 end song (then play it), 2 play next
    // (queue it) — the playlist menu items and, by PlaylistDoubleClick, a double click or Enter.
    void PlayItem(int variant, bool byDoubleClick);

private:
    Player& p_;
};
