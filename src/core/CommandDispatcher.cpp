#include "core/CommandDispatcher.h"

#include "core/Player.h"
#include "settings/SettingMarks.h"

#include <algorithm>
#include <cmath>

void CommandDispatcher::DoCommand(int command, int /*flags*/) {
    int remaining = 0;
    if (!PassesGuards(command, remaining)) return;
    Act(command, remaining);
}

void CommandDispatcher::SetVolumeCommand(int level) {
    if (PassesGuards(230)) Volume(std::clamp(level, 0, 255));
}

void CommandDispatcher::Act(int c, int remaining) {
    Settings& st = p_.settings;
    if (c >= 200 && c <= 205) {
        p_.controlStrip.Click(c - 200);
    } else if (c == 220 || c == 221) {
        p_.songControl.SeekStep(c == 220 ? -1 : 1);
    } else if (c == 222) {
        Volume(std::min(st.Volume + 10, 255));
    } else if (c == 223) {
        Volume(std::max(st.Volume - 10, 0));
    } else if (c >= 230 && c <= 240) {
        Volume(static_cast<int>(std::nearbyint((c - 230) * 25.5)));
    } else if (c == 300 || c == 305) {
        SelectStep(c == 300 ? -1 : 1);
    } else if (c == 301) {
        if (p_.playlist.EntryCount() > 0) p_.songOrder.PlaylistDoubleClick();
    } else if (c >= 302 && c <= 304) {
        // As the Playlist menu's "Play item (skip)", "Play item (end song)" and "Play next".
        if (p_.playlist.EntryCount() > 0)
            p_.songOrder.PlayChosenEntry(static_cast<ChosenPlay>(c - 302), false);
    } else if (c == 306) {
        if (p_.playlist.EntryCount() > 0) p_.playlistMenu.FindCurrent();
    } else if (c == 307) {
        if (p_.playlist.EntryCount() > 0) p_.playlist.SelectEntry(p_.songOrder.RandomEntry(), false);
    } else if (c == 318 || c == 319) {
        MoveSelection(c == 318 ? 10 : -10);
    } else if (c == 320) {
        p_.autoRefresher.xAutoRefreshNow();
    } else if (c == 330 || c == 331) {
        p_.playlistRemoval.RemoveSelected(c == 330);
    } else if (c >= 390 && c <= 392) {
        SetFileInfos(c == 390 ? !st.GetFileInfos : c == 391);
    } else if (c == 400) {
        SetRepeatMode((st.RepeatMode + 1) % 3);
    } else if (c >= 401 && c <= 403) {
        SetRepeatMode(c - 401);
    } else if (c >= 410 && c <= 412) {
        SetFading(c == 410 ? !st.Fading : c == 411);
    } else if (c >= 420 && c <= 422) {
        if (c == 420 || (c == 421) != st.ShowSpectrum) p_.SetShowSpectrum(!st.ShowSpectrum);
    } else if (c >= 430 && c <= 432) {
        SetRemoveMissingSongs(c == 430 ? !st.RemoveMissingSongs : c == 431);
    } else if (c >= 440 && c <= 442) {
        SetRemovePlayedSongs(c == 440 ? !st.RemovePlayedSongs : c == 441);
    } else if (c == 450) {
        SetEndSongMode((st.EndSongMode + 1) % 4);
    } else if (c >= 460 && c <= 463) {
        SetEndSongMode(c - 460);
    } else if (c >= 470 && c <= 472) {
        SetEndSongMode(st.EndSongMode == c - 469 ? 0 : c - 469);
    } else if (c == 510) {
        TimerOffCommand();
    } else if (c == 512) {
        SetTimerMinutes(std::min(remaining + 30, 1410));
    } else if (c == 513) {
        if (remaining - 30 < 1)
            TimerOffCommand();
        else
            SetTimerMinutes(remaining - 30);
    } else if (c >= 515 && c <= 518) {
        SetTimerMinutes(30 * c - 15390);
    } else if (c >= 520 && c <= 522) {
        p_.timer.TimerShutdown = c == 520 ? !p_.timer.TimerShutdown : c == 521;
    } else if (c == 590) {
        p_.timer.ShutdownCountdown = -1;
        p_.view.ShowShutdownCountdown();
    } else if (c == 600) {
        BringForward();
    } else if (c == 601) {
        SendAway();
    }
}

void CommandDispatcher::Volume(int level) {
    p_.volume.SetVolume(level, true);
}

// Selects (without playing) the next entry that is not a header, from the selected row, wrapping.
void CommandDispatcher::SelectStep(int direction) {
    if (p_.playlist.EntryCount() == 0) return;
    const int row = p_.songOrder.StepEntry(direction, true, false, true, false);
    p_.playlist.SelectEntry(row, false);
}

// Moves the selection by `rows`: past the last entry down to row 0, from the first ten rows up to
// the last entry.
void CommandDispatcher::MoveSelection(int rows) {
    Playlist& pl = p_.playlist;
    const int count = pl.EntryCount();
    const std::vector<int> selected = pl.SelectedRows();
    if (count == 0 || selected.empty()) return;
    const int from = pl.ListIndex() >= 0 ? pl.ListIndex() : selected.front();
    int to = from + rows;
    if (to >= count) to = 0;
    if (to < 0) to = count - 1;
    pl.SelectEntry(to, false);
}

void CommandDispatcher::SetFileInfos(bool on) {
    p_.settings.GetFileInfos = on;
    SettingMarks::ShowFileInfosMark(p_);
    if (on) p_.songInfo.ReadLate();
    p_.window.SetPanelHeight(on ? 92 : 54);
    p_.layout.Form_Resize();
}

void CommandDispatcher::SetRepeatMode(int mode) {
    p_.settings.RepeatMode = mode;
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
        t.TimerTarget = (TimerState::CurrentMinute(p_.clock) + minutes) % TimerState::MinutesPerDay;
        t.TimerMode = EndAfterDelay;
    } else {
        t.TimerMode = TimerOff;
    }
    p_.timerIndicator.SetTimerImage();
}

void CommandDispatcher::BringForward() {
    if (p_.startup.InTray) p_.view.ShowMainWindow(WindowShow::Normal);
    p_.view.BringToFront();
    if (p_.view.MainWindowShow() == WindowShow::Minimized) p_.view.ShowMainWindow(WindowShow::Normal);
}

void CommandDispatcher::SendAway() {
    if (p_.tray.HidesWindow()) {
        p_.view.ShowMainWindow(WindowShow::Hidden);
        p_.startup.InTray = true;
        p_.tray.ShowTray();
    } else {
        p_.view.ShowMainWindow(WindowShow::Minimized);
    }
}
