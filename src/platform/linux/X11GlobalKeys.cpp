/*
 * Turns key grabs on the X root window into queued handler calls. Register translates a virtual
 * key into a key symbol, then into the keycodes that produce it, grabs those and files them under
 * the id; nativeEventFilter looks up arriving presses in the same map. A null connection_ means
 * there is no X11 display, and Register, Unregister and the filter's set-up are then skipped.
 */
#include "platform/linux/X11GlobalKeys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <X11/keysym.h>
#include <cstdlib>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

// X has no modifiers named Alt or Num Lock; by convention they sit on Mod1 and Mod2.
constexpr unsigned short CtrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
constexpr unsigned short NumLock = XCB_MOD_MASK_2;

} // namespace

X11GlobalKeys::X11GlobalKeys() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return;
    connection_ = x11->connection();
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem) {
        connection_ = nullptr;
        return;
    }
    root_ = screens.data->root;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

// The connection belongs to the application and is not closed here, so the grabs must be released
// one by one.
X11GlobalKeys::~X11GlobalKeys() {
    if (!connection_) return;
    for (const auto& [id, codes] : keycodes_)
        for (unsigned char code : codes)
            Grab(code, false);
    xcb_flush(connection_);
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

unsigned X11GlobalKeys::KeySymbolOf(int virtualKey) {
    // For example 'C' is two past 'A' and gives XK_a + 2, the symbol of c.
    if (virtualKey >= 'A' && virtualKey <= 'Z') return XK_a + unsigned(virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9') return XK_0 + unsigned(virtualKey - '0');
    if (virtualKey == 107) return XK_KP_Add;
    if (virtualKey == 109) return XK_KP_Subtract;
    return 0;
}

std::vector<unsigned short> X11GlobalKeys::GrabbedModifiers() {
    // X compares a grab's modifiers exactly, so a grab for Ctrl+Alt alone would miss the key while
    // a lock is on.
    return {CtrlAlt, CtrlAlt | XCB_MOD_MASK_LOCK, CtrlAlt | NumLock, CtrlAlt | XCB_MOD_MASK_LOCK | NumLock};
}

// Errors (a key another program holds: BadAccess) are taken here, so they neither reach the
// application's error handler nor matter: such a key simply stays with the other program.
void X11GlobalKeys::Grab(unsigned char keycode, bool grab) {
    for (unsigned short modifiers : GrabbedModifiers()) {
        const xcb_void_cookie_t cookie = grab
                                             ? xcb_grab_key_checked(connection_, 1, root_, modifiers, keycode,
                                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)
                                             : xcb_ungrab_key_checked(connection_, keycode, root_, modifiers);
        // Waits for the server's answer, one round trip per combination; the result is null on
        // success, which free accepts.
        free(xcb_request_check(connection_, cookie));
    }
}

void X11GlobalKeys::Register(int id, int virtualKey) {
    if (!connection_) return;
    // The id's old key is released first, so a virtual key without a symbol leaves the id with no
    // key at all.
    Unregister(id);
    const unsigned symbol = KeySymbolOf(virtualKey);
    if (!symbol) return;
    xcb_key_symbols_t* symbols = xcb_key_symbols_alloc(connection_);
    if (!symbols) return;
    std::vector<unsigned char> codes;
    if (xcb_keycode_t* found = xcb_key_symbols_get_keycode(symbols, symbol)) {
        // Several physical keys may carry the same symbol; the list ends with XCB_NO_SYMBOL.
        for (xcb_keycode_t* k = found; *k != XCB_NO_SYMBOL; ++k)
            codes.push_back(*k);
        free(found);
    }
    xcb_key_symbols_free(symbols);
    for (unsigned char code : codes)
        Grab(code, true);
    keycodes_[id] = std::move(codes);
}

void X11GlobalKeys::Unregister(int id) {
    if (!connection_) return;
    auto it = keycodes_.find(id);
    if (it == keycodes_.end()) return;
    for (unsigned char code : it->second)
        Grab(code, false);
    keycodes_.erase(it);
}

bool X11GlobalKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || keycodes_.empty()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit only marks events sent by another client; the rest is the event type.
    if ((event->response_type & 0x7f) != XCB_KEY_PRESS) return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
    if (key->event != root_) return false;
    // Lock bits are dropped, the rest must match exactly: with both locks on, state 30 becomes 12,
    // which is Ctrl+Alt, while an added Shift gives 13 and is refused.
    if ((key->state & ~(XCB_MOD_MASK_LOCK | NumLock)) != CtrlAlt) return false;
    for (const auto& [id, codes] : keycodes_) {
        for (unsigned char code : codes) {
            if (code != key->detail) continue;
            // Handled like a posted message: after the event in progress, never inside it.
            if (handler_)
                QMetaObject::invokeMethod(
                    QCoreApplication::instance(), [handler = handler_, id = id] { handler(id); },
                    Qt::QueuedConnection);
            // A matching press is consumed even when no handler is set.
            return true;
        }
    }
    return false;
}
