// Right-button mouse gestures drawn over the playlist: the recogniser that turns a drag into a
// trail of direction digits ("4" left, "6" right, "8" up, "2" down, as on the number pad), and the
// table of what a whole trail does.
#pragma once

#include <QString>

class GestureRecognizer {
public:
    // One mouse move to (x, y). `tracking` is false when the buttons held are not exactly the right
    // button, gestures are off, the player is busy or in kiosk mode: the trail is then emptied and
    // the point becomes the reference. `stepX`, `stepY`: how far the pointer must move from the
    // reference point for a direction to count (in the same units as x and y).
    void Move(bool tracking, int x, int y, int stepX, int stepY);

    const QString& Trail() const { return trail_; }
    int ReferenceX() const { return x_; }
    int ReferenceY() const { return y_; }

private:
    void Add(QChar digit, int x, int y);

    QString trail_;
    int x_ = 0;
    int y_ = 0;
};

enum class GestureAction {
    None,
    StripButton0, // previous
    StripButton1, // play
    StripButton2, // pause
    StripButton3, // stop
    StripButton4, // next
    StripButton5, // end song
    PlayNext,     // Playlist menu "Play &next (n)"
    AddFiles,     // File menu "Add &file(s)..."
    AddDirectory, // File menu "Add d&irectory..."
    NormalWindow,
    MaximizeWindow,
    MinimizeWindow,
};

// What a whole trail does when the right button is released.
GestureAction ActionForTrail(const QString& trail);
