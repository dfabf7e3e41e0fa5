#include "core/HotKeys.h"

#include "core/Player.h"
#include "core/TextTable.h"
#include "core/WindowMessages.h"

const std::array<HotKeys::Key, 11> HotKeys::Keys = {{
    {'Z', 90, 200, KioskRule::DoubleClickSkip},
    {'X', 88, 201, KioskRule::DoubleClickSkip},
    {'C', 67, 202, KioskRule::Never},
    {'V', 86, 203, KioskRule::Never},
    {'B', 66, 204, KioskRule::DoubleClickSkip},
    {'E', 69, 205, KioskRule::DoubleClickNot2},
    {'A', 65, 402, KioskRule::Never},
    {'S', 83, 401, KioskRule::Never},
    {'D', 68, 403, KioskRule::Never},
    {'+', 107, 222, KioskRule::AllowVolume},
    {'-', 109, 223, KioskRule::AllowVolume},
}};

void HotKeys::SetGlobalKeys() {
    GlobalKeyGrabber& keys = *p_.system.keys;
    if (p_.settings.GlobalPlayKeys) {
        if (!keys.Available()) {
            if (!UnavailableShown) p_.view.SetSplashStatus(Text(700));
            UnavailableShown = true;
            return;
        }
        keys.SetHandler([this](int id) { p_.remoteControl.MsgWindowProc(WindowMessage::HotKey, id, 0); });
        for (const Key& k : Keys)
            keys.Register(k.Id(), k.virtualKey);
    } else {
        p_.clock.DoEvents();
        for (const Key& k : Keys)
            keys.Unregister(k.Id());
    }
}

int HotKeys::CommandForKey(int id) const {
    for (const Key& k : Keys)
        if (k.Id() == id) return KioskAllows(k.kiosk, p_.switches, p_.settings) ? k.command : 0;
    return 0;
}
