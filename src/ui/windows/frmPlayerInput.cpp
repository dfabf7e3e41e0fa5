#include "ui/windows/frmPlayerInput.h"

#include "base/VirtualKeys.h"
#include "core/Player.h"
#include "playlist/frmAutoRefresh.h"
#include "settings/frmSetup.h"
#include "ui/windows/frmHelp.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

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

int MouseButtonsOf(Qt::MouseButtons b) {
    return (b & Qt::LeftButton ? MouseButton::Left : 0) | (b & Qt::RightButton ? MouseButton::Right : 0) |
           (b & Qt::MiddleButton ? MouseButton::Middle : 0);
}

PlayerInputFilter::PlayerInputFilter(QWidget& window, Player& player, QListView& playlist,
                                     std::function<bool()> active)
    : QObject(&window), window_(window), player_(player), playlist_(playlist), active_(std::move(active)) {
    playlist_.viewport()->setMouseTracking(true); // moves without a button reset the gesture
    qApp->installEventFilter(this);
}

// A key goes first to the main window's handlers, then (in the playlist) to the playlist's.
bool PlayerInputFilter::PreviewKey(QWidget* target, QKeyEvent* e) {
    KeyInput& keys = player_.keys;
    const int key = VirtualKeyOf(e);
    const int shift = ShiftOf(e->modifiers());
    const bool inList = target == &playlist_;
    if (e->type() == QEvent::KeyPress) {
        // Only a plain press arms its key's release (a press a shortcut took never arrives here).
        if (key && shift == 0)
            plainPresses_.insert(key);
        else
            plainPresses_.erase(key);
        if (key && keys.Form_KeyDown(key, shift)) return true;
        if (!e->text().isEmpty()) keys.Form_KeyPress(e->text().front());
        return key && inList && keys.lPlayList_KeyDown(key, shift);
    }
    if (e->isAutoRepeat() || !key || plainPresses_.erase(key) == 0) return false;
    keys.Form_KeyUp(key, shift);
    if (inList) keys.lPlayList_KeyUp(key, shift);
    return false;
}

bool PlayerInputFilter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::MouseMove &&
         type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        !active_())
        return false;
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // Once per key: when it reaches the control that has the focus in this window.
        auto* target = qobject_cast<QWidget*>(watched);
        QWidget* focus = window_.focusWidget() ? window_.focusWidget() : &window_;
        return target == focus && target->window() == &window_ &&
               PreviewKey(target, static_cast<QKeyEvent*>(event));
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (watched == playlist_.viewport()) {
        if (type == QEvent::MouseMove) {
            const QPointF at = mouse->position();
            const double tx = 1440.0 / window_.logicalDpiX(), ty = 1440.0 / window_.logicalDpiY();
            player_.gestures.lPlayList_MouseMove(MouseButtonsOf(mouse->buttons()), qRound(at.x() * tx),
                                                 qRound(at.y() * ty));
        } else if (mouse->button() == Qt::RightButton) {
            // The right button draws gestures and pops up the Playlist menu; the list never sees
            // it, so the selection those act on stays as it is.
            if (type == QEvent::MouseButtonRelease) player_.gestures.lPlayList_MouseUp(MouseButton::Right);
            return true;
        }
    }
    return false;
}

// --- what the commands and the exit ask of the main window ---------------------------------------

void frmPlayer::ConnectInput() {
    input_ = new PlayerInputFilter(*this, *player_, *lPlayList,
                                   [this] { return loaded_ && !player_->switches.AppEnding; });
}

quint32 frmPlayer::SystemHighlightColor() const {
    return palette().color(QPalette::Highlight).rgba();
}

void frmPlayer::BringToFront() {
    raise();
    activateWindow();
}

void frmPlayer::SetMainWindowEnabled(bool enabled) {
    setEnabled(enabled);
}

void frmPlayer::UnloadSecondaryWindows() {
    splash_.Unload();
    if (help_) help_->close();
    UnloadDialogs();
    for (const char* name : {"frmCPList", "frmExport"})
        if (auto* window = findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            window->close();
}

void frmPlayer::CancelSetupWindows() {
    if (setup_) setup_->ForceClose();
    if (autoRefreshWindow_) autoRefreshWindow_->Cancel();
}

void frmPlayer::EndApplication() {
    hide();
    // Once the handler in progress has returned to the event loop.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}
