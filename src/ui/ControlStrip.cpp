/*
 * Turns mouse events on the strip into calls on the player's parts and keeps no state of its own.
 * Click serves the six playback labels, LabelMouseUp the four indicator labels, and both consult
 * the Busy and Working guards before they change playback or settings. The directory and title
 * labels and the two buttons meet in ToggleDropDown, which decides from the visibility held in the
 * window state.
 */
#include "ui/ControlStrip.h"

#include "base/VirtualKeys.h"
#include "core/Player.h"

void ControlStrip::Click(int index) {
    PlayState& play = p_.play;
    const int now = p_.clock.Hundredths();
    // Drops clicks within 20 hundredths of the last one that passed. A dropped click doesn't move
    // LastClickTime, so fast clicking still gets through at intervals.
    if (Clock::Elapsed(play.LastClickTime, now) < 20) return;
    play.LastClickTime = now;
    // Tested after the time is stored, so a click refused here still starts a new interval.
    if (p_.guards.Busy || p_.guards.Working) return;

    switch (index) {
    case 0:
        p_.songOrder.PlayNext(-1, {.forced = true});
        break;
    case 1:
        p_.songControl.PlayControl(); // resumes a paused song, else plays
        break;
    case 2:
        p_.songControl.TogglePause();
        break;
    case 3:
        // With a NextPath set, stop reports QueueCleared and doesn't touch the song playing.
        if (!p_.playlist.NextPath.isEmpty()) {
            p_.UpdateDisplay(DisplayUpdate::QueueCleared);
        } else if (!p_.guards.Working) {
            // Playing is already false when StopSong runs, and the busy state spans both the stop
            // and the display update.
            play.Playing = false;
            p_.SetBusy(true);
            p_.songControl.StopSong(true, false);
            p_.UpdateDisplay(DisplayUpdate::State);
            p_.SetBusy(false);
            play.AutoPlayArmed = false;
        }
        break;
    case 4:
        p_.songOrder.PlayNext(+1, {.forced = true});
        break;
    case 5:
        if (!play.Playing) break;
        if (play.Paused) {
            // The display is updated while Paused is still set; Paused is cleared before SongEnded
            // runs.
            play.Playing = false;
            p_.UpdateDisplay(DisplayUpdate::State);
            play.Paused = false;
            p_.songOrder.SongEnded(false, true);
        } else {
            p_.songOrder.SongEnded(true, true);
        }
        break;
    default:
        break;
    }
}

void ControlStrip::LabelMouseUp(int index, int button) {
    // Labels 8 and 9 just open lists or a menu, so they work while the player is busy.
    if ((p_.guards.Busy || p_.guards.Working) && index != 8 && index != 9) return;
    switch (index) {
    case 6:
        if (button == MouseButton::Left) {
            // A reference, so the assignment below changes the volume's own counter. Zero or less
            // counts as hidden: a click then sets 5 and shows the bar, and the next click sets 0
            // and hides it.
            int& ticks = p_.volume.VolumeBarTicks;
            const bool show = ticks <= 0;
            ticks = show ? 5 : 0;
            p_.window.SetVisible(Control::ePic, VolumeBar, show);
        } else if (button == MouseButton::Right) {
            p_.view.PopupMenu(QStringLiteral("mCVolume"), -1);
        }
        break;
    case 7:
        if (button == MouseButton::Left) {
            // Steps 0, 1, 2 and back to 0.
            p_.commands.SetRepeatMode((p_.settings.RepeatMode + 1) % 3);
        } else if (button == MouseButton::Right) {
            p_.view.PopupMenu(QStringLiteral("mO"), -1);
        }
        break;
    case 8:
        ToggleDropDown(0);
        break;
    case 9:
        if (button == MouseButton::Left)
            ToggleDropDown(1);
        else if (button == MouseButton::Right)
            p_.view.PopupMenu(QStringLiteral("mUMenu"), -1);
        break;
    default:
        break;
    }
}

void ControlStrip::ButtonMouseDown(int index) {
    ToggleDropDown(index);
}

void ControlStrip::ToggleDropDown(int index) {
    WindowState& w = p_.window;
    if (w.Get(Control::eDropDown, index).Visible)
        w.SetVisible(Control::eDropDown, index, false);
    else
        ShowDropDown(index);
}

void ControlStrip::ShowDropDown(int index) {
    p_.window.SetVisible(Control::eDropDown, index, true);
    p_.view.FocusControl(Control::eDropDown, index);
}

void ControlStrip::TimerImageDblClick() {
    p_.view.OpenTimerDialog();
}
