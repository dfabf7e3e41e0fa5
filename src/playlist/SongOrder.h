// Which entry plays next.
#pragma once

class Player;

class SongOrder {
public:
    explicit SongOrder(Player& player) : p_(player) {}

    // Moves CurrentEntry (or, `fromSelection`, a row from the focus row) in `direction` to the next
    // entry that is not a header, wrapping around, and opens it unless `noPlay`. Returns the row
    // found with `fromSelection`, else 0.
    int StepEntry(int direction, bool noPlay, bool fadeOut, bool fromSelection, bool crossfade);
    // A double click or Enter on a playlist row: the way PlaylistDoubleClick says.
    void PlaylistDoubleClick();

private:
    Player& p_;
};
