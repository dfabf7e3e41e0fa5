/*
 * Turns key events of the main window and the playlist into player actions. The key-down handlers
 * act at once and return whether they claim the key. The key-up handlers look it up in a binding
 * table, apply its kiosk rule and hand the binding to Run. Keys that arrive while the player is
 * busy or working are dropped.
 */
#include "core/KeyInput.h"

#include "base/VirtualKeys.h"
#include "core/KeyMap.h"
#include "core/Player.h"

namespace {

// The Playcontrol menu's volume items: 0 up, 1 down, 3 mute, 4..13 ten to a hundred per cent.
constexpr int VolumeUpItem = 0;
constexpr int VolumeDownItem = 1;
constexpr int MuteItem = 3;
// Valid for 1 to 10: 1 gives item 4 (ten per cent) and 10 gives item 13, while 0 would land on the
// mute item.
constexpr int TenthItem(int tenths) {
    return 3 + tenths;
}

} // namespace

bool KeyInput::Blocked() const {
    return p_.guards.Busy || p_.guards.Working;
}

bool KeyInput::Form_KeyDown(int key, int shift) {
    if (key != VirtualKey::Left && key != VirtualKey::Right) return false;
    if (shift == 0 && !p_.switches.Locked && !Blocked())
        p_.songControl.SeekStep(key == VirtualKey::Left ? -1 : 1);
    // Left and Right are claimed even when a modifier, kiosk mode or a busy player prevented the
    // seek.
    return true;
}

void KeyInput::Form_KeyPress(QChar character) {
    if (character != u'+' && character != u'-') return;
    if (Blocked() || (p_.switches.Locked && !p_.switches.AllowVolume)) return;
    // In kiosk mode with volume allowed, the level still changes but the bar stays hidden.
    p_.window.SetVisible(Control::ePic, VolumeBar, !p_.switches.Locked);
    p_.volume.VolumeMenuClick(character == u'+' ? VolumeUpItem : VolumeDownItem);
}

void KeyInput::Form_KeyUp(int key, int shift) {
    if (shift != 0 || Blocked()) return;
    if (const KeyBinding* b = FindKey(MainWindowKeys(), key);
        b && KioskAllows(b->kiosk, p_.switches, p_.settings))
        Run(*b);
}

bool KeyInput::lPlayList_KeyDown(int key, int shift) {
    if (key != VirtualKey::Return) return false;
    if (Blocked()) return true;
    // Kiosk mode ignores modifiers, so Shift+Return still acts as a double-click there; otherwise
    // a modified Return is left unclaimed.
    if (!p_.switches.Locked && shift != 0) return false;
    p_.songOrder.PlaylistDoubleClick();
    return true;
}

void KeyInput::lPlayList_KeyUp(int key, int shift) {
    if (shift != 0 || Blocked()) return;
    if (const KeyBinding* b = FindKey(PlaylistKeys(), key);
        b && KioskAllows(b->kiosk, p_.switches, p_.settings))
        Run(*b);
}

void KeyInput::Run(const KeyBinding& b) {
    switch (b.action) {
    case KeyAction::StripButton:
        p_.controlStrip.Click(b.argument);
        break;
    case KeyAction::RepeatMode:
        // Stored first, because ApplyRepeatMode is not given the new mode.
        p_.settings.RepeatMode = b.argument;
        p_.songControl.ApplyRepeatMode();
        break;
    case KeyAction::Mute:
        p_.window.SetVisible(Control::ePic, VolumeBar, true);
        p_.volume.VolumeMenuClick(MuteItem);
        break;
    case KeyAction::VolumeTenths:
        p_.window.SetVisible(Control::ePic, VolumeBar, true);
        p_.volume.VolumeMenuClick(TenthItem(b.argument));
        break;
    case KeyAction::PlaylistMenu:
        PlaylistMenuItem(b.argument);
        break;
    case KeyAction::ShowHistory:
        p_.controlStrip.ShowDropDown(1);
        break;
    case KeyAction::RemoveSongs:
        p_.playlistRemoval.RemoveSelected(true);
        break;
    case KeyAction::ToggleFading:
        p_.commands.SetFading(!p_.settings.Fading);
        break;
    }
}

// The Playlist menu items the keys reach: the three ways of playing the focus row and the random
// selection belong to the song order; finding the current song and the directory list to the menu.
void KeyInput::PlaylistMenuItem(int index) {
    // Items 0 to 2 are cast straight to ChosenPlay, so its values must keep the menu's order.
    if (index <= 2) {
        if (p_.playlist.EntryCount() > 0) p_.songOrder.PlayChosenEntry(static_cast<ChosenPlay>(index), false);
    } else if (index == 7) {
        // The count is checked first, so no random entry is asked of an empty playlist.
        if (p_.playlist.EntryCount() > 0) p_.playlist.SelectEntry(p_.songOrder.RandomEntry(), false);
    } else {
        p_.playlistMenu.mPMenu_Click(index);
    }
}

void KeyInput::Form_LostFocus() {
    p_.window.SetVisible(Control::eDropDown, DirectoriesList, false);
    p_.window.SetVisible(Control::eDropDown, HistoryList, false);
}
