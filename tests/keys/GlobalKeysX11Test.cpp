// The Ctrl+Alt play keys on a real X server (the tests run under Xvfb): xdotool presses them, and a
// second X client shows which keys the player holds (its own grab of a held key fails).
#include "base/VirtualKeys.h"
#include "platform/linux/X11GlobalKeys.h"
#include "support/PlaybackFixture.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"

#include <QGuiApplication>
#include <X11/keysym.h>
#include <cstdlib>
#include <memory>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {

QGuiApplication& App() {
    return TestApplication<QGuiApplication>("keys_x11_tests");
}

// Another X client: tries to grab Ctrl+Alt+key (with extra modifiers) and says whether it could.
class OtherClient {
public:
    OtherClient() : connection_(xcb_connect(nullptr, nullptr)) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        symbols_ = xcb_key_symbols_alloc(connection_);
    }
    ~OtherClient() {
        xcb_key_symbols_free(symbols_);
        xcb_disconnect(connection_);
    }
    bool CanGrab(unsigned keysym, unsigned short extra = 0) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        free(codes);
        const unsigned short modifiers = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | extra;
        xcb_generic_error_t* error =
            xcb_request_check(connection_, xcb_grab_key_checked(connection_, 1, root_, modifiers, code,
                                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool grabbed = error == nullptr;
        free(error);
        if (grabbed)
            xcb_request_check(connection_, xcb_ungrab_key_checked(connection_, code, root_, modifiers));
        return grabbed;
    }
    // Holds Ctrl+Alt+key until the client ends; false when another client holds it.
    bool Grab(unsigned keysym) {
        xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, keysym);
        const xcb_keycode_t code = codes ? codes[0] : 0;
        free(codes);
        xcb_generic_error_t* error = xcb_request_check(
            connection_, xcb_grab_key_checked(connection_, 1, root_, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1,
                                              code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        free(error);
        return error == nullptr;
    }
    // Waits at most 10 s for a key press on a held key; whether one came.
    bool KeyPressArrives() {
        const int fd = xcb_get_file_descriptor(connection_);
        for (int waited = 0; waited < 10000; waited += 20) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool press = (event->response_type & 0x7F) == XCB_KEY_PRESS;
                free(event);
                if (press) return true;
            }
            pollfd ready{fd, POLLIN, 0};
            poll(&ready, 1, 20);
        }
        return false;
    }

private:
    xcb_connection_t* connection_;
    xcb_window_t root_ = 0;
    xcb_key_symbols_t* symbols_ = nullptr;
};

class GlobalKeysX11 : public PlaybackFixture {
protected:
    GlobalKeysX11() {
        App();
        keys = std::make_unique<X11GlobalKeys>();
        p().system.keys = keys.get();
    }
    ~GlobalKeysX11() override {
        p().settings.GlobalPlayKeys = false;
        p().hotKeys.SetGlobalKeys();
    }
    void SetKeys(bool on) {
        p().settings.GlobalPlayKeys = on;
        p().hotKeys.SetGlobalKeys();
    }
    static void Press(const char* keys) {
        ASSERT_EQ(RunTool(QStringLiteral("xdotool"), {QStringLiteral("key"), QLatin1String(keys)}).exitCode,
                  0);
    }
    std::unique_ptr<X11GlobalKeys> keys;
};

TEST_F(GlobalKeysX11, PressedKeysBecomeCommands) {
    ASSERT_TRUE(keys->Available());
    SetKeys(true);
    p().settings.RepeatMode = 1;
    Press("ctrl+alt+s");
    EXPECT_TRUE(SpinUntil([&] { return p().settings.RepeatMode == 0; }));
    Press("ctrl+alt+d");
    EXPECT_TRUE(SpinUntil([&] { return p().settings.RepeatMode == 2; }));
    // Ctrl+Alt with the number-pad + and - are held as well (see below), but an X server whose
    // keyboard map gives them its own video-mode action (X.Org's and Xvfb's default) keeps them.
}

TEST_F(GlobalKeysX11, CtrlAltBPlaysTheNextSong) {
    p().settings.Fading = false;
    AddStream(QStringLiteral("a.mp3"), 100000);
    const QString next = AddStream(QStringLiteral("b.mp3"), 100000);
    PlayEntry(0);
    SetKeys(true);
    Press("ctrl+alt+b");
    EXPECT_TRUE(SpinUntil([&] { return p().play.SongPath == next; })) << p().play.SongPath.toStdString();
    EXPECT_EQ(p().playlist.CurrentEntry, 1);
}

TEST_F(GlobalKeysX11, TheElevenKeysAreHeldAlsoWithCapsLockAndNumLock) {
    OtherClient other;
    ASSERT_TRUE(other.CanGrab(XK_b));
    SetKeys(true);
    for (unsigned keysym : {XK_z, XK_x, XK_c, XK_v, XK_b, XK_e, XK_a, XK_s, XK_d, XK_KP_Add, XK_KP_Subtract})
        EXPECT_FALSE(other.CanGrab(keysym)) << keysym;
    EXPECT_FALSE(other.CanGrab(XK_b, XCB_MOD_MASK_LOCK));
    EXPECT_FALSE(other.CanGrab(XK_b, XCB_MOD_MASK_2));
    EXPECT_FALSE(other.CanGrab(XK_b, XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2));
    EXPECT_TRUE(other.CanGrab(XK_q)); // not a play key
}

TEST_F(GlobalKeysX11, WithTheSettingOffNothingIsGrabbed) {
    OtherClient other;
    SetKeys(false); // never switched on
    EXPECT_TRUE(other.CanGrab(XK_b));
    SetKeys(true);
    SetKeys(false); // switched off again
    for (unsigned keysym : {XK_z, XK_b, XK_s, XK_KP_Subtract})
        EXPECT_TRUE(other.CanGrab(keysym)) << keysym;
    EXPECT_TRUE(other.CanGrab(XK_b, XCB_MOD_MASK_2));
    // The key goes to the client that holds it now, not to the player.
    ASSERT_TRUE(other.Grab(XK_s));
    p().settings.RepeatMode = 1;
    Press("ctrl+alt+s");
    EXPECT_TRUE(other.KeyPressArrives());
    QCoreApplication::processEvents();
    EXPECT_EQ(p().settings.RepeatMode, 1);
}

TEST_F(GlobalKeysX11, KioskModeUsesTheKioskColumn) {
    p().settings.Fading = false;
    p().settings.PlaylistDoubleClick = 0; // kiosk mode then keeps the next-song key
    AddStream(QStringLiteral("a.mp3"), 100000);
    const QString next = AddStream(QStringLiteral("b.mp3"), 100000);
    PlayEntry(0);
    p().switches.Locked = true;
    SetKeys(true);
    p().settings.RepeatMode = 1;
    Press("ctrl+alt+s"); // no repeat keys in kiosk mode
    Press("ctrl+alt+d");
    // Keys arrive in order: once the next-song key has acted, the two before it were handled.
    Press("ctrl+alt+b");
    ASSERT_TRUE(SpinUntil([&] { return p().play.SongPath == next; }));
    EXPECT_EQ(p().settings.RepeatMode, 1);
    p().switches.Locked = false;
    Press("ctrl+alt+d");
    EXPECT_TRUE(SpinUntil([&] { return p().settings.RepeatMode == 2; }));
}

} // namespace
