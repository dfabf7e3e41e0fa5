// The mini display: a small topmost window along the top of the screen that shows the title of a
// new song for three seconds while the main window is minimised or in the tray. This holds what it
// shows and its hide timer; frmSPDisplay is the window.
#pragma once

#include <QObject>
#include <QString>

class Player;

class MiniDisplay : public QObject {
    Q_OBJECT
public:
    explicit MiniDisplay(Player& player) : p_(player) {}

    static constexpr int HideMs = 3000;

    // Shows `text` and (re)starts the three-second hide timer, so every new text gets a full three
    // seconds. A display that was not shown is made topmost unless a crossfade runs.
    void Show(const QString& text);
    // The hide timer fired: the display goes.
    void Hide();

    QString Text;         // the text last shown
    bool Visible = false; // the window is shown
    bool Topmost = false; // the window stays above the others

signals:
    // Text or visibility changed.
    void changed();

private:
    Player& p_;
};
