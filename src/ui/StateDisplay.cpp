/*
 * Mirrors the play state and the play-next queue into the window state and the tray. UpdateDisplay
 * sends queue events to ShowQueue or ClearQueue and the rest to ShowState, which compares the
 * flags with ShownLook, ShownState and ShownCaption and changes only what differs. Captions,
 * progress texts included, go through ShowCaption, which keeps the window, the tray tip and
 * ShownCaption in step. A ShowState during a refresh therefore puts the plain refreshing text back
 * over a progress text.
 */
#include "ui/StateDisplay.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "velloria/SoundLibrary.h"

namespace {
// Without a slash lastIndexOf gives -1, so mid(0) returns the whole path; a path that ends in a
// slash gives an empty name.
QString FileNameOf(const QString& path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}
} // namespace

void StateDisplay::UpdateDisplay(DisplayUpdate what) {
    if (what == DisplayUpdate::QueueSet)
        ShowQueue();
    else if (what == DisplayUpdate::QueueCleared)
        ClearQueue();
    else
        ShowState();
}

void StateDisplay::ShowQueue() {
    WindowState& w = p_.window;
    w.SetHighlighted(Control::eLabel, NextLabel, true);
    w.SetToolTip(Control::eLabel, StopLabel, Text(384));
    // Reads the queued path, so NextPath must be set before UpdateDisplay(QueueSet) is called.
    w.SetToolTip(Control::eLabel, NextLabel, FileNameOf(p_.playlist.NextPath));
    w.SetMenuCaption(QStringLiteral("mCMenu"), 3, Text(225));
    w.SetMenuCaption(QStringLiteral("mPMenu"), 4, Text(255));
    w.SetMenuCaption(QStringLiteral("mIMenu"), 5, Text(315));
    w.SetMenuChecked(QStringLiteral("mIMenu"), 6, true);
    w.SetMenuChecked(QStringLiteral("mMMenu"), 4, true);
    // A queued song must follow the module, so the module no longer loops.
    if (p_.play.SongKind == ModuleKind)
        if (auto* engine = p_.sound.Library()) engine->FMUSIC_SetLooping(p_.play.SongHandle, false);
}

void StateDisplay::ClearQueue() {
    WindowState& w = p_.window;
    w.SetHighlighted(Control::eLabel, NextLabel, false);
    w.SetToolTip(Control::eLabel, StopLabel, Text(383));
    w.SetToolTip(Control::eLabel, NextLabel, Text(385));
    w.SetMenuCaption(QStringLiteral("mCMenu"), 3, Text(224));
    w.SetMenuCaption(QStringLiteral("mPMenu"), 4, Text(254));
    w.SetMenuCaption(QStringLiteral("mIMenu"), 5, Text(314));
    // Clearing the display also empties the queue itself: the old path is gone once QueueCleared
    // has been handled.
    p_.playlist.NextPath.clear();
    w.SetMenuChecked(QStringLiteral("mIMenu"), 6, false);
    w.SetMenuChecked(QStringLiteral("mMMenu"), 4, false);
    // Undoes the loop stop made by ShowQueue, but only for RepeatMode 0; in the other modes the
    // looping of the module is left as it is.
    if (p_.play.SongKind == ModuleKind && p_.settings.RepeatMode == 0)
        if (auto* engine = p_.sound.Library()) engine->FMUSIC_SetLooping(p_.play.SongHandle, true);
}

int StateDisplay::WantedState() const {
    const Guards& g = p_.guards;
    if (g.Quitting) return QuittingState;
    if (g.Crossfading) return CrossfadingState;
    if (g.Refreshing) return RefreshingState;
    if (!p_.play.Playing) return Stopped;
    return p_.play.Paused ? PausedState : PlayingState;
}

void StateDisplay::ShowState() {
    p_.spectrum.WakeUp(); // a song may have started
    WindowState& w = p_.window;
    // The look follows the play flags alone, so the strip stays right while a guard such as
    // Crossfading decides the caption. Paused counts only while Playing is set.
    const int look = !p_.play.Playing ? 0 : p_.play.Paused ? 2 : 1;
    if (look != ShownLook) {
        // The strip button of a look: play for 1, pause for 2; stopped highlights none.
        if (ShownLook != 0) {
            // Takes back the marks of the old look while ShownLook still names it. Look 2 is item
            // 4 of mIMenu (2 + 2) and item 2 of mMMenu.
            w.SetHighlighted(Control::eLabel, ShownLook, false);
            w.SetMenuChecked(QStringLiteral("mIMenu"), ShownLook + 2, false);
            w.SetMenuChecked(QStringLiteral("mMMenu"), ShownLook, false);
        }
        ShownLook = look;
        if (look != 0) {
            w.SetHighlighted(Control::eLabel, look, true);
            w.SetMenuChecked(QStringLiteral("mIMenu"), look + 2, true);
            w.SetMenuChecked(QStringLiteral("mMMenu"), look, true);
        }
    }

    const int state = WantedState();
    QString text;
    switch (state) {
    case Stopped:
        text = Text(0);
        break;
    case PlayingState:
    case PausedState:
        text = p_.play.SongTitle;
        break;
    case QuittingState:
        text = Text(60);
        break;
    case RefreshingState:
        text = Text(61);
        break;
    default:
        text = Text(62);
        break;
    }

    // In an unchanged state only the text can differ, for example when one song follows another
    // while playing.
    if (state == ShownState) {
        if (text != ShownCaption) ShowCaption(text);
        return;
    }
    // Must run before ShownState is overwritten. A change from refreshing straight to crossfading
    // hides the picture here and shows it again below with the other number.
    if (ShownState == RefreshingState || ShownState == CrossfadingState)
        w.SetVisible(Control::ePicX, StatePicture, false);
    ShownState = state;
    w.SetWindowIcon(200 + state);
    // The tray icon is stored before ShowCaption, whose ModifyIcon then sends icon and tip
    // together. State 5 gives icon 205.
    p_.tray.SetIcon(200 + state);
    ShowCaption(text);
    if (state == RefreshingState || state == CrossfadingState) {
        w.SetPicture(Control::ePicX, StatePicture, state == RefreshingState ? 210 : 211);
        w.SetToolTip(Control::ePicX, StatePicture, text);
        w.SetVisible(Control::ePicX, StatePicture, true);
    }
}

void StateDisplay::ShowScanProgress(int songs) {
    ShowProgressCaption(Text(66, QString::number(songs)));
}

void StateDisplay::ShowProgressCaption(const QString& text) {
    constexpr int Interval = 25; // hundredths
    if (ShownState != RefreshingState || text == ShownCaption) return;
    const int now = p_.clock.Hundredths();
    // A text that comes too early is dropped, not kept for later: after a caption at 1000, one at
    // 1020 is skipped and one at 1025 is shown. The start value -1 lets the first through at once.
    if (ProgressShownAt >= 0 && Clock::Since(ProgressShownAt, now) < Interval) return;
    ProgressShownAt = now;
    ShowCaption(text);
    p_.window.SetToolTip(Control::ePicX, StatePicture, text);
}

void StateDisplay::ShowCaption(const QString& text) {
    p_.window.SetWindowCaption(text);
    ShownCaption = text;
    p_.tray.SetTip(text);
    // The tip is stored in either case, so an icon added later starts with the current caption.
    if (p_.settings.ShowTrayIcon || p_.settings.MinimizeToTray) p_.tray.ModifyIcon();
}

void StateDisplay::SetBusy(bool busy) {
    // A plain flag, not a counter: one SetBusy(false) ends the busy state however often it was
    // set. Tray::MouseMove also reads it and ignores clicks meanwhile.
    p_.guards.Busy = busy;
    p_.window.SetMenuBarEnabled(!busy);
}
