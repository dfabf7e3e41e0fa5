// System-wide Ctrl+Alt keys on an X11 display: each key is grabbed on the root window, also with
// Caps Lock and Num Lock held, and its presses arrive through a native event filter. Without an
// X11 display (Wayland) no global keys are available.
#pragma once

#include "platform/GlobalKeyGrabber.h"

#include <QAbstractNativeEventFilter>
#include <map>
#include <vector>

struct xcb_connection_t;

class X11GlobalKeys : public GlobalKeyGrabber, public QAbstractNativeEventFilter {
public:
    // Uses the application's own X11 connection when it has one.
    X11GlobalKeys();
    ~X11GlobalKeys() override;
    X11GlobalKeys(const X11GlobalKeys&) = delete;
    X11GlobalKeys& operator=(const X11GlobalKeys&) = delete;

    bool Available() const override { return connection_ != nullptr; }
    void SetHandler(Handler handler) override { handler_ = std::move(handler); }
    void Register(int id, int virtualKey) override;
    void Unregister(int id) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X11 key symbol of a Windows virtual-key code (letters, digits, number-pad + and -); 0 for
    // keys that have none here.
    static unsigned KeySymbolOf(int virtualKey);
    // The modifier combinations grabbed for each key: Ctrl+Alt alone, with Caps Lock, with Num Lock,
    // and with both.
    static std::vector<unsigned short> GrabbedModifiers();

private:
    void Grab(unsigned char keycode, bool grab);

    xcb_connection_t* connection_ = nullptr;
    unsigned root_ = 0;
    Handler handler_;
    std::map<int, std::vector<unsigned char>> keycodes_; // by id
};
