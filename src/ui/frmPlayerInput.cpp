// The main window's input for the key and gesture logic: every key of the window is previewed
// before the focused control sees it, the playlist's mouse drives the gestures, the "..." buttons
// open their lists; plus the window services the commands and the exit ask for.
#include "core/VirtualKeys.h"
#include "ui/frmInfo.h"
#include "ui/frmPlayer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>

namespace {

// The virtual-key code of a key event; 0 for keys the player's tables do not name.
int VirtualKeyOf(const QKeyEvent* e) {
    const int key = e->key();
    const bool keypad = e->modifiers() & Qt::KeypadModifier;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return VirtualKey::A + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return (keypad ? VirtualKey::Numpad0 : VirtualKey::Digit0) + (key - Qt::Key_0);
    switch (key) {
    case Qt::Key_Left:
        return VirtualKey::Left;
    case Qt::Key_Right:
        return VirtualKey::Right;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VirtualKey::Return;
    case Qt::Key_Delete:
        return VirtualKey::Delete;
    case Qt::Key_Plus:
        return keypad ? VirtualKey::Add : 0;
    case Qt::Key_Minus:
        return keypad ? VirtualKey::Subtract : 0;
    default:
        return 0;
    }
}

int ShiftOf(Qt::KeyboardModifiers m) {
    return (m & Qt::ShiftModifier ? KeyShift::Shift : 0) | (m & Qt::ControlModifier ? KeyShift::Ctrl : 0) |
           (m & Qt::AltModifier ? KeyShift::Alt : 0);
}

} // namespace

void frmPlayer::ConnectInput() {
    lPlayList->viewport()->setMouseTracking(true); // moves without a button reset the gesture
    qApp->installEventFilter(this);
}

// A key goes first to the main window's handlers, then (in the playlist) to the playlist's.
bool frmPlayer::PreviewKey(QWidget* target, QKeyEvent* e) {
    KeyInput& keys = player_->keys;
    const int key = VirtualKeyOf(e);
    const int shift = ShiftOf(e->modifiers());
    const bool inList = target == lPlayList;
    if (e->type() == QEvent::KeyPress) {
        if (key && keys.Form_KeyDown(key, shift)) return true;
        if (!e->text().isEmpty()) keys.Form_KeyPress(e->text().front());
        return key && inList && keys.lPlayList_KeyDown(key, shift);
    }
    if (e->isAutoRepeat() || !key) return false;
    keys.Form_KeyUp(key, shift);
    if (inList) keys.lPlayList_KeyUp(key, shift);
    return false;
}

bool frmPlayer::eventFilter(QObject* watched, QEvent* event) {
    if (!loaded_ || player_->switches.AppEnding) return QMainWindow::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        // Once per key: when it reaches the control that has the focus in this window.
        auto* target = qobject_cast<QWidget*>(watched);
        QWidget* focus = focusWidget() ? focusWidget() : this;
        if (target == focus && target->window() == this && PreviewKey(target, static_cast<QKeyEvent*>(event)))
            return true;
        break;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
        if (watched == lPlayList->viewport()) {
            const auto* m = static_cast<QMouseEvent*>(event);
            if (event->type() == QEvent::MouseMove) {
                const int buttons = (m->buttons() & Qt::LeftButton ? MouseButton::Left : 0) |
                                    (m->buttons() & Qt::RightButton ? MouseButton::Right : 0) |
                                    (m->buttons() & Qt::MiddleButton ? MouseButton::Middle : 0);
                const QPointF at = m->position();
                player_->gestures.lPlayList_MouseMove(buttons, qRound(at.x() * TwipsPerPixelX()),
                                                      qRound(at.y() * TwipsPerPixelY()));
            } else if (m->button() == Qt::RightButton) {
                player_->gestures.lPlayList_MouseUp(MouseButton::Right);
            }
        }
        break;
    case QEvent::MouseButtonPress:
        for (int i = 0; i < 2; ++i)
            if (watched == Widget(Control::eButton, i)) player_->keys.eButton_MouseDown(i);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

quint32 frmPlayer::SystemHighlightColor() const {
    return palette().color(QPalette::Highlight).rgba();
}

void frmPlayer::BringToFront() {
    raise();
    activateWindow();
}

void frmPlayer::FocusControl(Control control, int index) {
    if (QWidget* w = Widget(control, index)) w->setFocus();
}

void frmPlayer::PopupPlaylistMenu(int defaultItem) {
    auto* menu = findChild<QMenu*>(QStringLiteral("mP"));
    if (!menu) return;
    const QList<QAction*> items = menu->actions();
    menu->setDefaultAction(defaultItem >= 0 && defaultItem < items.size() ? items[defaultItem] : nullptr);
    menu->popup(QCursor::pos());
}

void frmPlayer::SetMainWindowEnabled(bool enabled) {
    setEnabled(enabled);
}

void frmPlayer::UnloadSecondaryWindows() {
    splash_.hide();
}

void frmPlayer::EndApplication() {
    hide();
    // Once the handler in progress has returned to the event loop.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
