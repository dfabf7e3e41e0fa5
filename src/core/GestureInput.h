// The mouse over the playlist: gestures drawn with the right button, and the Playlist menu popped
// up where a right click did not draw one.
#pragma once

#include "core/GestureRecognizer.h"

class Player;

class GestureInput {
public:
    explicit GestureInput(Player& player) : p_(player) {}

    // The pointer moved over the playlist to (x, y) in twips with `buttons` held.
    void lPlayList_MouseMove(int buttons, int x, int y);
    // A button was released over the playlist. The trail stays until the next move without the
    // right button.
    void lPlayList_MouseUp(int button);

    const GestureRecognizer& Recognizer() const { return recognizer_; }

private:
    void Act(GestureAction action);

    Player& p_;
    GestureRecognizer recognizer_;
};
