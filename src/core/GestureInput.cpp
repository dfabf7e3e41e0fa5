/*
 * Feeds mouse moves to the recognizer and, when the right button is released, turns the finished
 * trail into a strip click, a menu item or a window state. The release only reads the trail; a
 * later move that is not tracked clears it.
 */
#include "core/GestureInput.h"

#include "base/VirtualKeys.h"
#include "core/Player.h"

void GestureInput::lPlayList_MouseMove(int buttons, int x, int y) {
    const bool tracking = buttons == MouseButton::Right && p_.settings.MouseGestures && !p_.guards.Busy &&
                          !p_.guards.Working && !p_.switches.Locked;
    // Untracked moves are passed on too: they set the point from which the next drag is measured.
    recognizer_.Move(tracking, x, y, p_.startup.GestureDX, p_.startup.GestureDY);
}

void GestureInput::lPlayList_MouseUp(int button) {
    if (button != MouseButton::Right || p_.guards.Busy || p_.guards.Working) return;
    const int doubleClick = p_.settings.PlaylistDoubleClick;
    if ((p_.switches.Locked && doubleClick == 2) || recognizer_.Trail().isEmpty() ||
        !p_.settings.MouseGestures) {
        p_.view.PopupMenu(QStringLiteral("mP"), doubleClick);
        return;
    }
    // A trail that is not in the table gives None, so a misdrawn gesture does nothing and opens no
    // menu.
    Act(ActionForTrail(recognizer_.Trail()));
}

void GestureInput::Act(GestureAction action) {
    switch (action) {
    case GestureAction::None:
        break;
    case GestureAction::StripButton0:
    case GestureAction::StripButton1:
    case GestureAction::StripButton2:
    case GestureAction::StripButton3:
    case GestureAction::StripButton4:
    case GestureAction::StripButton5:
        // Needs the six StripButton values to stay consecutive: StripButton4 is 5 and StripButton0
        // is 1, which gives button 4.
        p_.controlStrip.Click(static_cast<int>(action) - static_cast<int>(GestureAction::StripButton0));
        break;
    case GestureAction::PlayNext: // the Playlist menu's "Play next"
        if (p_.playlist.EntryCount() > 0) p_.songOrder.PlayChosenEntry(ChosenPlay::PlayNext, false);
        break;
    case GestureAction::AddFiles:
        p_.fileMenu.Click(0);
        break;
    case GestureAction::AddDirectory:
        p_.fileMenu.Click(1);
        break;
    case GestureAction::NormalWindow:
        p_.view.ShowMainWindow(WindowShow::Normal);
        break;
    case GestureAction::MaximizeWindow:
        p_.view.ShowMainWindow(WindowShow::Maximized);
        break;
    case GestureAction::MinimizeWindow:
        p_.view.ShowMainWindow(WindowShow::Minimized);
        break;
    }
}
