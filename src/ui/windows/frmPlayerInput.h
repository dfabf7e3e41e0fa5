// The main window's input for the key and gesture logic: every key of the window is previewed
// before the focused control sees it (then, in the playlist, the playlist's own key handlers run),
// and the playlist's mouse drives the gestures.
#pragma once

#include <QObject>
#include <Qt>
#include <functional>
#include <set>

class Player;
class QKeyEvent;
class QListView;
class QWidget;

// The player's mouse-button bits (MouseButton) of Qt's buttons.
int MouseButtonsOf(Qt::MouseButtons buttons);

class PlayerInputFilter : public QObject {
public:
    // `window` is the main window, `active` tells whether the player is running (started, not ended).
    PlayerInputFilter(QWidget& window, Player& player, QListView& playlist, std::function<bool()> active);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PreviewKey(QWidget* target, QKeyEvent* event);

    QWidget& window_;
    Player& player_;
    QListView& playlist_;
    std::function<bool()> active_;
    std::set<int> plainPresses_; // keys whose last press was plain and reached the window
};
