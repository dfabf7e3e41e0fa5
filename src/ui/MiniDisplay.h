// The mini display: a small window that shows the title of a new song for three seconds while the
// main window is minimised or in the tray. The window itself comes with the tray; until then this
// keeps what it was asked to show.
#pragma once

#include <QString>

class Player;

class MiniDisplay {
public:
    explicit MiniDisplay(Player& player) : p_(player) {}

    // Shows `text` and (re)starts the three-second hide timer.
    void Show(const QString& text);

    QString Text;         // the text last shown
    bool Visible = false; // the window is shown

private:
    Player& p_;
};
