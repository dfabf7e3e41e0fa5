/*
 * Registers or releases the play keys as the setting says, and maps a pressed key's id back to a
 * command. Both directions use the Keys table, so an id registered here is one CommandForKey can
 * find.
 */
#include "core/HotKeys.h"

#include "base/TextTable.h"
#include "base/WindowMessages.h"
#include "core/CommandTable.h"
#include "core/Player.h"

const std::array<HotKeys::Key, 11> HotKeys::Keys = {{
    {'Z', 90, Command::Previous, KioskRule::DoubleClickSkip},
    {'X', 88, Command::Play, KioskRule::DoubleClickSkip},
    {'C', 67, Command::Pause, KioskRule::Never},
    {'V', 86, Command::Stop, KioskRule::Never},
    {'B', 66, Command::Next, KioskRule::DoubleClickSkip},
    {'E', 69, Command::EndSong, KioskRule::DoubleClickNot2},
    {'A', 65, Command::RepeatAll, KioskRule::Never},
    {'S', 83, Command::RepeatSingle, KioskRule::Never},
    {'D', 68, Command::RepeatRandom, KioskRule::Never},
    {'+', 107, Command::VolumeUp, KioskRule::AllowVolume},
    {'-', 109, Command::VolumeDown, KioskRule::AllowVolume},
}};

void HotKeys::SetGlobalKeys() {
    GlobalKeyGrabber& keys = *p_.system.keys;
    if (p_.settings.GlobalPlayKeys) {
        if (!keys.Available()) {
            if (!UnavailableShown) p_.view.SetSplashStatus(Text(700));
            UnavailableShown = true;
            return;
        }
        // Set before the first key is registered, so that no press arrives without a handler. It
        // captures this object, which must outlive its use.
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
    // A key that kiosk mode forbids gives 0, just as an unknown id does.
    for (const Key& k : Keys)
        if (k.Id() == id) return KioskAllows(k.kiosk, p_.switches, p_.settings) ? k.command : 0;
    return 0;
}
