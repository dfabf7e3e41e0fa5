// Which entry plays next: repeat modes, the random choice, stepping, the play-next queue, what
// happens when a song ends, the three ways of playing a chosen entry, and automatic playback.
#pragma once

class Player;

// What playing the focus row of the playlist does (PlaylistDoubleClick, play-item commands).
enum class ChosenPlay : int {
    Skip = 0,     // play it now
    EndSong = 1,  // end the current song, then play it
    PlayNext = 2, // queue it
};

class SongOrder {
public:
    explicit SongOrder(Player& player) : p_(player) {}

    void PlayNext(bool forced, int direction, bool crossfade, bool fadeOut);
    void SongEnded(bool stillSounding, bool byUser);
    int StepEntry(int direction, bool noPlay, bool fadeOut, bool fromSelection, bool crossfade);
    int RandomEntry();
    void AutoStart();
    // Plays the focus row of the playlist the chosen way (menu items, or a double click / Enter).
    void PlayChosenEntry(ChosenPlay how, bool byDoubleClick);
    // A double click or Enter on a playlist row: the way PlaylistDoubleClick says.
    void PlaylistDoubleClick();

private:
    Player& p_;
};
