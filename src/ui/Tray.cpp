/*
 * Keeps the main window, the tray icon and the tray-dependent menu items in line with InTray and
 * the settings, and turns clicks on the icon into actions. ShowTray computes the wanted mode,
 * compares it with TrayMode and carries out the change. Icon and Tip are stored even while no icon
 * is shown, so that a later Add has current data. MouseMove maps a button and its setting to one
 * action, then presses a strip button or opens a menu.
 */
#include "ui/Tray.h"

#include "core/Player.h"
#include "ui/TrayIconHost.h"

namespace {

// A click's action, whichever button and setting it came from.
enum class ClickAction { ShowPlayer, PlayPause, PlayNext, EndSong, Menu, MiniMenu, VolumeMenu, None };

// The cast relies on the order of ClickAction: setting 3 becomes EndSong, 6 VolumeMenu. A new
// enumerator must not shift the first seven.
ClickAction LeftClickAction(int trayLeftClick) {
    if (trayLeftClick < 0 || trayLeftClick > 6) return ClickAction::None;
    return static_cast<ClickAction>(trayLeftClick);
}

// The numbers differ from the left button's: 1 opens the menu here but is PlayPause there, so the
// cast cannot be shared.
ClickAction RightClickAction(int trayRightClick) {
    switch (trayRightClick) {
    case 0:
        return ClickAction::ShowPlayer;
    case 1:
        return ClickAction::Menu;
    case 2:
        return ClickAction::MiniMenu;
    default:
        return ClickAction::None;
    }
}

} // namespace

bool Tray::HidesWindow() const {
    return p_.settings.MinimizeToTray && p_.view.TrayAvailable();
}

void Tray::ShowTray(bool keepBackground) {
    bool& inTray = p_.startup.InTray;
    const Settings& st = p_.settings;
    if (inTray && HidesWindow()) {
        p_.view.ShowMainWindow(WindowShow::Hidden);
    } else {
        // Without a tray to come back from, the window stays where the user can reach it.
        inTray = false;
        // Only a hidden window is restored; a minimized one stays minimized at this point.
        if (p_.view.MainWindowShow() == WindowShow::Hidden) p_.view.ShowMainWindow(WindowShow::Normal);
        p_.clock.DoEvents();
    }
    p_.spectrum.FollowWindow();

    // In the tray with ShowTrayIcon on gives 1 + 2 = 3. The return for an unchanged mode comes
    // after the window step, so visibility is applied at every call.
    const int mode = (inTray ? 1 : 0) + (st.ShowTrayIcon ? 2 : 0);
    if (mode == TrayMode) return;
    WindowState& w = p_.window;
    for (int item : {0, 1})
        w.SetMenuVisible(QStringLiteral("mIMenu"), item, inTray);
    for (int item : {8, 9})
        w.SetMenuVisible(QStringLiteral("mMMenu"), item, inTray);
    // Modes 1 and 3 have the in-tray part, 0 and 2 do not. A change from the start value 255 is
    // not a return from the tray.
    const bool cameBack = (mode == 0 || mode == 2) && (TrayMode == 1 || TrayMode == 3);
    if (cameBack && !keepBackground) {
        p_.view.BringToFront();
        if (p_.view.MainWindowShow() == WindowShow::Minimized) p_.view.ShowMainWindow(WindowShow::Normal);
        p_.view.BringToFront();
    }
    // The new mode is not 0 here, since equal modes returned above. Changes among 1, 2 and 3 keep
    // the icon that is already there.
    if (TrayMode == 0) {
        if (host_) host_->Add(Icon, Tip);
        TrayRefreshTime = p_.clock.Seconds();
    }
    if (mode == 0) {
        if (host_) host_->Delete();
        TrayRefreshTime = 0;
    }
    TrayMode = mode;
}

void Tray::ReAddIcon() {
    // The tray has gone while the window was hidden in it. ShowTray clears InTray, so mode 1
    // becomes 0 and its icon is deleted, while mode 3 becomes 2 and goes on to the renewal below.
    if (p_.startup.InTray && !HidesWindow()) {
        ShowTray();
        if (!IconShown()) return;
    }
    if (!host_ || !IconShown()) return;
    host_->Delete();
    host_->Add(Icon, Tip);
}

void Tray::SetTip(const QString& tip) {
    Tip = tip.left(TipLength);
}

void Tray::ModifyIcon() {
    // Counts every request, including those made while no icon is shown.
    ++IconModifications;
    if (host_ && IconShown()) host_->Modify(Icon, Tip);
}

int Tray::DefaultItem(bool miniMenu) const {
    // Play, Next and End song sit at items 3, 6, 7 of the tray menu and 1, 4, 5 of the mini menu.
    switch (p_.settings.TrayLeftClick) {
    // The show-player entry is item 0 of the tray menu and 9 of the mini menu. ShowTray makes
    // these items visible only in the tray, so outside it there is no default.
    case 0:
        if (!p_.startup.InTray || !p_.settings.ShowTrayIcon) return -1;
        return miniMenu ? 9 : 0;
    case 1:
        return miniMenu ? 1 : 3;
    case 2:
        return miniMenu ? 4 : 6;
    case 3:
        return miniMenu ? 5 : 7;
    default:
        return -1;
    }
}

void Tray::MouseMove(int message) {
    if (message != LeftButtonDown && message != RightButtonDown) return;
    const Settings& st = p_.settings;
    if (p_.guards.Busy || p_.guards.Working) return;
    if (!p_.startup.InTray && !st.ShowTrayIcon) return;
    const ClickAction action =
        message == LeftButtonDown ? LeftClickAction(st.TrayLeftClick) : RightClickAction(st.TrayRightClick);
    const PlayState& play = p_.play;
    // A paused song counts as not playing: play/pause, next and end song then all press strip
    // button 1.
    const bool playing = play.Playing && !play.Paused;
    ControlStrip& strip = p_.controlStrip;
    switch (action) {
    case ClickAction::ShowPlayer:
        for (int i = 0; i < 3; ++i)
            p_.clock.DoEvents();
        p_.menuCommands.mIMenu_Click(0);
        break;
    case ClickAction::PlayPause:
        strip.Click(playing ? 2 : 1);
        break;
    case ClickAction::PlayNext:
        strip.Click(playing ? 4 : 1);
        break;
    case ClickAction::EndSong:
        strip.Click(playing ? 5 : 1);
        break;
    case ClickAction::Menu:
        p_.view.PopupMenu(QStringLiteral("mI"), DefaultItem(false));
        break;
    case ClickAction::MiniMenu:
        p_.view.PopupMenu(QStringLiteral("mM"), DefaultItem(true));
        break;
    case ClickAction::VolumeMenu:
        p_.view.PopupMenu(QStringLiteral("mIVolume"), -1);
        break;
    case ClickAction::None:
        break;
    }
}
