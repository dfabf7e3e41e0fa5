// The state display of the main window: caption, icon and strip highlights that mirror the play
// state, the play-next queue display, and the greying of the menu bar while the player is busy.
#pragma once

class Player;

class StateDisplay {
public:
    explicit StateDisplay(Player& player) : p_(player) {}

    // Mode 3 shows the play-next queue, mode 4 clears it, any other mode refreshes the state display.
    void UpdateDisplay(int mode);
    void SetBusy(bool busy);

private:
    Player& p_;
};
