#include "core/Exit.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "velloria/SoundLibrary.h"

#include <cstdio>

namespace {

// Every this many milliseconds a held session end tries again.
constexpr int HeldExitRetryMs = 100;

} // namespace

// A setup window is open, or the player is in the middle of something: no exit now.
bool Exit::SetupOrBusy() const {
    return p_.autoRefresh.AutoRefreshSetupOpen || p_.view.SetupOpen() || p_.guards.Busy || p_.guards.Working;
}

bool Exit::QueryUnload(UnloadMode mode) {
    const Switches& s = p_.switches;
    if (mode == UnloadMode::UserClose) {
        if (s.Has("/NOQUIT")) return true;
        if (s.Has("/SHELL")) {
            p_.system.session->ShowShutdownPrompt();
            return true;
        }
        if (s.Has("/SHUTDOWN")) {
            p_.countdown.Open();
            return true;
        }
    }
    if (SetupOrBusy()) return true;
    p_.guards.EndWatch = false;
    return false;
}

bool Exit::Unload() {
    Switches& s = p_.switches;
    Guards& g = p_.guards;
    Clock& clock = p_.clock;
    TimerProcedures& ticks = p_.timerProcedures;
    if (s.AppEnding) return false;
    if (SetupOrBusy()) {
        p_.timer.ShutdownCountdown = -1; // a requested power-off is dropped with the exit
        return true;
    }

    g.Quitting = true;
    g.EndWatch = false;
    p_.view.SetMainWindowEnabled(false);
    p_.UpdateDisplay(DisplayUpdate::State);

    // The save that writes the real sound output values and no "FailSave" line (not in kiosk mode,
    // nor with "/NOSAVESETTINGS" or "/NOFAILSAVE").
    p_.settingsFile.SaveSettingsAtExit();
    s.AppEnding = true;
    p_.view.UnloadSecondaryWindows();

    // Each periodic procedure is taken down only once its running tick is over.
    if (p_.spectrum.Running) p_.spectrum.Stop();
    if (p_.settings.GlobalPlayKeys) {
        p_.settings.GlobalPlayKeys = false; // already saved above
        p_.hotKeys.SetGlobalKeys();
    }
    clock.WaitWhile([&] { return p_.remoteControl.InHook; });
    p_.remoteControl.Stop();
    clock.WaitWhile([&] { return ticks.InClockTick; });
    clock.KillTimer(ClockTimerId);
    g.EndWatch = false;
    clock.DoEvents();

    p_.startup.InTray = false;
    p_.settings.MinimizeToTray = false;
    p_.settings.ShowTrayIcon = false;
    p_.view.ShowMainWindow(WindowShow::Minimized);

    const int kind = p_.play.SongKind;
    const bool fading = p_.settings.Fading;
    p_.songControl.StopSong(p_.play.Playing && !p_.play.Paused, false);
    clock.DoEvents();

    if (!s.Locked && !s.Has("/NOSAVELIST")) SavePlaylist();

    if (kind > NoSong && fading) clock.Wait(200); // the fade-out ends before the engine closes
    p_.tray.ShowTray(true);
    clock.WaitWhile([&] { return ticks.InClockTick || p_.remoteControl.InHook; });
    if (auto* engine = p_.sound.Library()) engine->FSOUND_Close();

    if (p_.timer.ShutdownCountdown == -2 && !p_.system.session->PowerOff())
        std::fprintf(stderr, "velloria: %s\n", qPrintable(Text(474)));
    return false;
}

// The default playlist as the next start should find it: the played song removed by the rules,
// a queued song as the current entry. An empty playlist leaves the old file.
void Exit::SavePlaylist() {
    Playlist& list = p_.playlist;
    PlayState& play = p_.play;
    const Settings& st = p_.settings;
    const bool otherQueued = !list.NextPath.isEmpty() && list.NextEntry != list.CurrentEntry;
    if (list.EntryCount() > 1 && st.RemovePlayedSongs && (st.RepeatMode != 0 || otherQueued) &&
        !play.SongPath.isEmpty()) {
        const int c = list.FindEntry(play.SongPath, play.SongPath);
        if (c != 0) {
            list.RemoveAt(c);
            list.PruneHeaders(true, 0);
        }
    }
    if (!list.NextPath.isEmpty()) {
        const int next = list.NextEntry;
        if (next >= 0 && next < list.EntryCount() && list.Path(next) == list.NextPath) {
            list.CurrentEntry = next;
        } else if (const int c = list.FindEntry(list.NextPath, play.SongPath); c != 0) {
            list.CurrentEntry = c;
        }
        play.SongPath = list.NextPath;
    }
    if (list.EntryCount() > 0) p_.playlistFile.SavePlaylist(p_.switches.BasePath + QStringLiteral("m3u"));
}

void Exit::Terminate() {
    Clock& clock = p_.clock;
    TimerProcedures& ticks = p_.timerProcedures;
    if (p_.switches.AppEnding) return;
    if (p_.spectrum.Running) p_.spectrum.Stop();
    p_.guards.EndWatch = false;
    clock.WaitWhile([&] { return ticks.InClockTick; });
    clock.KillTimer(ClockTimerId);
    if (p_.settings.GlobalPlayKeys) {
        p_.settings.GlobalPlayKeys = false;
        p_.hotKeys.SetGlobalKeys();
    }
    clock.WaitWhile([&] { return p_.remoteControl.InHook; });
    p_.remoteControl.Stop();
    clock.WaitWhile([&] { return ticks.InClockTick || p_.remoteControl.InHook; });
    for (int i = 0; i < 3; ++i)
        clock.DoEvents();
    if (auto* engine = p_.sound.Library()) engine->FSOUND_Close();
    clock.DoEvents();
}

bool Exit::Close(UnloadMode mode) {
    // Not from inside a message or a tick the exit waits for: that one could never end.
    if (p_.guards.Quitting || p_.switches.AppEnding || HandlerRunning()) return false;
    if (QueryUnload(mode) || Unload()) return false;
    p_.view.EndApplication();
    return true;
}

void Exit::Quit() {
    const Switches& s = p_.switches;
    if (s.Has("/NOQUIT")) return;
    if (s.Has("/SHELL")) {
        p_.system.session->ShowShutdownPrompt();
        return;
    }
    Close(UnloadMode::ByCode);
}

// A message or a tick that the exit waits for is in progress (the countdown's own tick is not
// waited for: it is the one that closes the window when it ends).
bool Exit::HandlerRunning() const {
    const TimerProcedures& ticks = p_.timerProcedures;
    return p_.remoteControl.InHook || ticks.InClockTick || p_.spectrum.InTick;
}

void Exit::SessionEnd() {
    if (p_.switches.AppEnding) {
        // The start-up gave up (only the splash window is left), or the exit is already done or
        // under way: nothing is left to save.
        if (!p_.guards.Quitting) p_.view.EndApplication();
        return;
    }
    if (p_.guards.Quitting) return;
    // The session's end is not the user's Quit: open setup windows do not hold it, they go as
    // cancelled. A busy player, or a message or tick in progress that the exit would wait for,
    // holds it, and it is tried again until it goes through.
    if (startupFinished_) p_.view.CancelSetupWindows();
    if (startupFinished_ && Close(UnloadMode::SessionEnd)) return;
    if (p_.switches.AppEnding) return;
    sessionEndHeld_ = true;
    if (startupFinished_)
        p_.clock.StartTimer(HeldExitTimerId, HeldExitRetryMs, [this] { RetryHeldSessionEnd(); });
}

void Exit::RetryHeldSessionEnd() {
    if (HandlerRunning()) return;
    p_.clock.KillTimer(HeldExitTimerId);
    sessionEndHeld_ = false;
    SessionEnd();
}

void Exit::StartupFinished() {
    startupFinished_ = true;
    if (sessionEndHeld_) {
        sessionEndHeld_ = false;
        SessionEnd();
    }
}

void Exit::SaveForSession() {
    const Switches& s = p_.switches;
    if (s.AppEnding || p_.guards.Quitting) return;
    p_.settingsFile.SaveSettingsAtExit();
    if (s.Locked || s.Has("/NOSAVELIST") || p_.guards.Busy || p_.guards.Working) return;
    if (p_.playlist.EntryCount() == 0) return;
    // The playlist the user works with stays the one the Save item writes to.
    PlaylistFile& files = p_.playlistFile;
    const QString current = files.PlaylistFileName;
    files.SavePlaylist(s.BasePath + QStringLiteral("m3u"));
    files.PlaylistFileName = current;
}
