/*
 * Turns a command number into calls on the player's parts. DoCommand and SetVolumeCommand ask
 * PassesGuards first; Act then picks a branch by number and tests no guards itself. PassesGuards
 * also works out the minutes left on the timer, which DoCommand hands on to Act for the longer and
 * shorter commands. The option setters store the new value in the settings before they call
 * whatever shows or applies it, and they leave the guards to their caller.
 */
#include "core/CommandDispatcher.h"

#include "core/CommandTable.h"
#include "core/Player.h"
#include "settings/SettingMarks.h"

#include <algorithm>
#include <cmath>

void CommandDispatcher::DoCommand(int command, int /*flags*/) {
    int remaining = 0;
    if (!PassesGuards(command, remaining)) return;
    Act(command, remaining);
}

// An arbitrary level has no command number of its own, so VolumeLevel0 stands in to look up the
// guards. A level out of range is clamped: 300 becomes 255.
void CommandDispatcher::SetVolumeCommand(int level) {
    if (PassesGuards(Command::VolumeLevel0)) Volume(std::clamp(level, 0, 255));
}

// Within a range of numbers the distance from its first command is the operand (a button, a mode,
// a step), so the numbers in a range must stay consecutive and in order. A number that matches no
// branch does nothing.
void CommandDispatcher::Act(int c, int remaining) {
    namespace C = Command;
    Settings& st = p_.settings;
    const auto in = [c](int from, int to) { return c >= from && c <= to; };
    if (in(C::Previous, C::EndSong)) {
        p_.controlStrip.Click(c - C::Previous);
    } else if (in(C::SeekBack, C::SeekForward)) {
        p_.songControl.SeekStep(c == C::SeekBack ? -1 : 1);
    } else if (c == C::VolumeUp) {
        Volume(std::min(st.Volume + 10, 255));
    } else if (c == C::VolumeDown) {
        Volume(std::max(st.Volume - 10, 0));
    } else if (in(C::VolumeLevel0, C::VolumeLevel100)) {
        // Eleven steps spread over 0..255: step 10 gives 255, step 2 gives 51. Under the default
        // rounding mode halves go to the even number, so step 1 (25.5) gives 26 and step 3 (76.5)
        // gives 76.
        Volume(static_cast<int>(std::nearbyint((c - C::VolumeLevel0) * 25.5)));
    } else if (c == C::SelectPrevious || c == C::SelectNext) {
        SelectStep(c == C::SelectPrevious ? -1 : 1);
    } else if (c == C::PlaySelected) {
        if (p_.playlist.EntryCount() > 0) p_.songOrder.PlaylistDoubleClick();
    } else if (in(C::PlayItemSkip, C::PlayItemNext)) {
        // As the Playlist menu's "Play item (skip)", "Play item (end song)" and "Play next".
        if (p_.playlist.EntryCount() > 0)
            p_.songOrder.PlayChosenEntry(static_cast<ChosenPlay>(c - C::PlayItemSkip), false);
    } else if (c == C::FindCurrent) {
        if (p_.playlist.EntryCount() > 0) p_.playlistMenu.FindCurrent();
    } else if (c == C::SelectRandom) {
        // The entry count is tested first, so a random entry is asked for only when there is one
        // to pick.
        if (p_.playlist.EntryCount() > 0) p_.playlist.SelectEntry(p_.songOrder.RandomEntry(), false);
    } else if (c == C::SelectTenDown || c == C::SelectTenUp) {
        MoveSelection(c == C::SelectTenDown ? 10 : -10);
    } else if (c == C::AutoRefreshNow) {
        p_.autoRefresher.xAutoRefreshNow();
    } else if (c == C::RemoveSongs || c == C::RemoveSelected) {
        p_.playlistRemoval.RemoveSelected(c == C::RemoveSongs);
    } else if (in(C::FileInfosToggle, C::FileInfosOff)) {
        SetFileInfos(Switched(c - C::FileInfosToggle, st.GetFileInfos));
    } else if (c == C::RepeatNext) {
        SetRepeatMode((st.RepeatMode + 1) % 3);
    } else if (in(C::RepeatSingle, C::RepeatRandom)) {
        SetRepeatMode(c - C::RepeatSingle);
    } else if (in(C::FadingToggle, C::FadingOff)) {
        SetFading(Switched(c - C::FadingToggle, st.Fading));
    } else if (in(C::SpectrumToggle, C::SpectrumOff)) {
        // SetShowSpectrum is called only when the state really changes; "on" while the analyzer is
        // already shown does nothing. The other option triples call their setter even when the
        // value stays the same.
        if (Switched(c - C::SpectrumToggle, st.ShowSpectrum) != st.ShowSpectrum)
            p_.spectrum.SetShowSpectrum(!st.ShowSpectrum);
    } else if (in(C::RemoveMissingToggle, C::RemoveMissingOff)) {
        SetRemoveMissingSongs(Switched(c - C::RemoveMissingToggle, st.RemoveMissingSongs));
    } else if (in(C::RemovePlayedToggle, C::RemovePlayedOff)) {
        SetRemovePlayedSongs(Switched(c - C::RemovePlayedToggle, st.RemovePlayedSongs));
    } else if (c == C::EndSongModeNext) {
        SetEndSongMode((st.EndSongMode + 1) % 4);
    } else if (in(C::EndSongModeNormal, C::EndSongModeStopAfterSong)) {
        SetEndSongMode(c - C::EndSongModeNormal);
    } else if (in(C::CrossfadeToggle, C::StopAfterSongToggle)) {
        // The three toggles stand for modes 1 to 3, as mode 0 is normal. Giving the toggle of the
        // active mode returns to 0; giving another one switches straight over, so from mode 1 the
        // third toggle leads to 3.
        const int mode = c - C::CrossfadeToggle + 1;
        SetEndSongMode(st.EndSongMode == mode ? 0 : mode);
    } else if (c == C::TimerOff) {
        TimerOffCommand();
    } else if (c == C::TimerLonger) {
        // The target is a minute of the day, so a timer a full day ahead would fall on the present
        // minute; the cap of 1410 stays half an hour below that. 45 minutes left become 75, 1400
        // become 1410.
        SetTimerMinutes(std::min(remaining + 30, 1410));
    } else if (c == C::TimerShorter) {
        // With 30 minutes or fewer left nothing would remain, so the timer goes off; 31 left
        // become 1.
        if (remaining - 30 < 1)
            TimerOffCommand();
        else
            SetTimerMinutes(remaining - 30);
    } else if (in(C::TimerIn60, C::TimerIn150)) {
        SetTimerMinutes(60 + 30 * (c - C::TimerIn60));
    } else if (in(C::TimerShutdownToggle, C::TimerShutdownOff)) {
        p_.timer.TimerShutdown = Switched(c - C::TimerShutdownToggle, p_.timer.TimerShutdown);
    } else if (c == C::ShutdownCountdown) {
        p_.countdown.Open();
    } else if (c == C::BringForward) {
        BringForward();
    } else if (c == C::SendAway) {
        SendAway();
    }
}

// The toggle / on / off triples: `step` 0 flips `now`, 1 switches on, 2 switches off.
bool CommandDispatcher::Switched(int step, bool now) {
    return step == 0 ? !now : step == 1;
}

void CommandDispatcher::Volume(int level) {
    p_.volume.SetVolume(level, true);
}

// Selects (without playing) the next entry that is not a header, from the selected row, wrapping.
void CommandDispatcher::SelectStep(int direction) {
    if (p_.playlist.EntryCount() == 0) return;
    const int row = p_.songOrder.StepEntry(direction, {.noPlay = true, .fromSelection = true});
    p_.playlist.SelectEntry(row, false);
}

// Moves the selection by `rows`: past the last entry down to row 0, from the first ten rows up to
// the last entry.
void CommandDispatcher::MoveSelection(int rows) {
    // The wrap does not carry the excess over: in a list of 50, row 45 plus 10 is 55 and lands on
    // row 0, not 5; row 3 minus 10 is -7 and lands on row 49.
    Playlist& pl = p_.playlist;
    const int count = pl.EntryCount();
    const std::vector<int> selected = pl.SelectedRows();
    if (count == 0 || selected.empty()) return;
    // The list's current row counts first; the first of the selected rows serves only when there
    // is no current row (a negative index).
    const int from = pl.ListIndex() >= 0 ? pl.ListIndex() : selected.front();
    int to = from + rows;
    if (to >= count) to = 0;
    if (to < 0) to = count - 1;
    pl.SelectEntry(to, false);
}

void CommandDispatcher::SetFileInfos(bool on) {
    // The mark helper receives the player and no value, so the setting has to be stored before it
    // is called.
    p_.settings.GetFileInfos = on;
    SettingMarks::ShowFileInfosMark(p_);
    if (on) p_.songInfo.ReadLate();
    p_.window.SetPanelHeight(on ? 92 : 54);
    p_.layout.Form_Resize();
}

void CommandDispatcher::SetRepeatMode(int mode) {
    p_.settings.RepeatMode = mode;
    // ApplyRepeatMode takes no argument either, hence the same order: store first, then apply.
    p_.songControl.ApplyRepeatMode();
}

void CommandDispatcher::SetFading(bool on) {
    p_.settings.Fading = on;
    SettingMarks::ShowFading(p_);
}

void CommandDispatcher::SetRemoveMissingSongs(bool on) {
    p_.settings.RemoveMissingSongs = on;
    SettingMarks::ShowRemoveMissingSongs(p_);
}

void CommandDispatcher::SetRemovePlayedSongs(bool on) {
    p_.settings.RemovePlayedSongs = on;
    SettingMarks::ShowRemovePlayedSongs(p_);
}

void CommandDispatcher::SetEndSongMode(int mode) {
    p_.settings.EndSongMode = mode;
    SettingMarks::ShowEndSongMode(p_);
}

void CommandDispatcher::TimerOffCommand() {
    p_.timer.TimerMode = TimerOff;
    p_.timerIndicator.SetTimerImage();
}

// Leaves an end-of-playback timer `minutes` from now (none for 0), whatever the timer was before.
void CommandDispatcher::SetTimerMinutes(int minutes) {
    TimerState& t = p_.timer;
    if (minutes != 0) {
        // Wraps past midnight: at 23:30 (minute 1410) a timer of 60 minutes gives 1470, which
        // becomes 30, that is 00:30.
        t.TimerTarget = (TimerState::CurrentMinute(p_.clock) + minutes) % TimerState::MinutesPerDay;
        t.TimerMode = EndAfterDelay;
    } else {
        t.TimerMode = TimerOff;
    }
    p_.timerIndicator.SetTimerImage();
}

void CommandDispatcher::BringForward() {
    if (p_.startup.InTray) {
        p_.startup.InTray = false;
        p_.tray.ShowTray(); // shows the window and takes the icon away unless it is always shown
    }
    p_.view.BringToFront();
    // Only a minimized window is set back to normal; one in another state keeps it.
    if (p_.view.MainWindowShow() == WindowShow::Minimized) p_.view.ShowMainWindow(WindowShow::Normal);
}

void CommandDispatcher::SendAway() {
    // Only the hiding path sets InTray, and BringForward relies on that flag to know that it must
    // undo it. As there, the flag changes before ShowTray, which is not told the direction.
    if (p_.tray.HidesWindow()) {
        p_.view.ShowMainWindow(WindowShow::Hidden);
        p_.startup.InTray = true;
        p_.tray.ShowTray();
    } else {
        p_.view.ShowMainWindow(WindowShow::Minimized);
    }
}
