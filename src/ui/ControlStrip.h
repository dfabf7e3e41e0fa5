// The control strip of small text buttons (previous, play, pause, stop, next, end song), the
// indicator labels beside it, the two "..." buttons and the timer picture.
#pragma once

#include <QString>

class Player;

class ControlStrip {
public:
    explicit ControlStrip(Player& player) : p_(player) {}

    // A click on eLabel(index), 0..5: previous, play, pause, stop, next, end song.
    void Click(int index);
    // A mouse button (MouseButton) released over eLabel(index): 6 volume, 7 repeat mode, 8 directory,
    // 9 title.
    void LabelMouseUp(int index, int button);
    // A mouse button pressed on eButton(index): 0 the directory list, 1 the previous tracks.
    void ButtonMouseDown(int index);
    // A double click on the timer picture eImage(1).
    void TimerImageDblClick();
    // Hides the drop-down list eDropDown(index) when it is shown, else shows it.
    void ToggleDropDown(int index);
    // Shows the drop-down list eDropDown(index) and gives it the focus.
    void ShowDropDown(int index);

private:
    Player& p_;
};
