/*
 * Each tick does its small chores and then lets the first claimant decide about the song: a
 * deferred change, an exceeded skip limit, an automatic restart, or else the watcher for the
 * current SongKind. The watchers read the position from the engine, store it in PlayState, draw
 * bar and title, and report an end or a due crossfade to songOrder. SwitchState, EndWatch, Busy
 * and Working in the guards hold these steps back. For streams and CD tracks ShownPosition carries
 * the position from one tick to the next, so end detection relies on it being reset when a song
 * opens.
 */
#include "playback/PlaybackClock.h"

#include "core/Player.h"
#include "velloria/SoundLibrary.h"

QString PlaybackClock::TimeText(int seconds, const QString& name) {
    if (seconds < 0) return QStringLiteral(" ") + name;
    // Minutes are not split into hours: 125 gives 2:05 and 3725 gives 62:05. The name goes in
    // last, so a percent sign and digit inside it are not taken for a placeholder.
    return QStringLiteral(" %1:%2  -  %3")
        .arg(seconds / 60)
        .arg(seconds % 60, 2, 10, QLatin1Char('0'))
        .arg(name);
}

void PlaybackClock::eTimerTime() {
    p_.spectrum.WakeUp();
    if (p_.oneShotTimer.ClockTick() == TimerTick::EndTick) return;

    VolumeControl& volume = p_.volume;
    if (volume.VolumeBarTicks > 0) {
        if (--volume.VolumeBarTicks == 0) p_.window.SetVisible(Control::ePic, VolumeBar, false);
    }

    Tray& tray = p_.tray;
    if ((p_.startup.InTray || p_.settings.ShowTrayIcon) &&
        Clock::Elapsed(tray.TrayRefreshTime, p_.clock.Seconds()) > TrayRefreshSeconds) {
        tray.ReAddIcon();
        tray.TrayRefreshTime = p_.clock.Seconds();
    }

    // A deferred change or a reached limit leaves nothing for the watchers in this tick, but the
    // autorefresh below still runs. EndTick skips even that, because a refresh has just been
    // forced.
    if (!DeferredSongChange() && !SkipLimitReached()) {
        const AutoPlayStep step = AutomaticPlayback();
        if (step == AutoPlayStep::EndTick) return;
        if (step == AutoPlayStep::Continue) {
            switch (p_.play.SongKind) {
            case StreamKind:
                WatchStream();
                break;
            case ModuleKind:
                WatchModule();
                break;
            case CdKind:
                WatchCdTrack();
                break;
            default:
                break;
            }
        }
    }

    AutoRefresh& refresh = p_.autoRefresher;
    const int minutes = p_.autoRefresh.RefreshMinutes;
    if (minutes >= 1 && Clock::Since(refresh.LastAutoRefreshTime, p_.clock.Hundredths()) > minutes * 6000)
        refresh.xAutoRefreshNow();
}

void PlaybackClock::SongEndReported(int kind, int id) {
    const PlayState& s = p_.play;
    // The id is a handle or, for a CD, the drive character, widened as unsigned because a plain
    // char may be signed and would then compare as negative.
    const bool current = (kind == velloria::EndedStream && s.SongKind == StreamKind && id == s.SongHandle) ||
                         (kind == velloria::EndedModule && s.SongKind == ModuleKind && id == s.SongHandle) ||
                         (kind == velloria::EndedCdTrack && s.SongKind == CdKind &&
                          id == static_cast<unsigned char>(s.CdDrive));
    // A song change under way (or deferred) is the tick's business; so is a song that ended
    // while paused, busy or already being ended.
    if (!current || !s.Playing || p_.guards.SwitchState != 0 || !p_.guards.EndWatch || !Quiet()) return;
    EndSong();
}

// The watchers return straight after this call; drawing their position afterwards would undo the
// emptied bar.
void PlaybackClock::EndSong() {
    p_.window.SetValue(Control::ePic, PositionBar, 0);
    p_.songOrder.SongEnded(false, false);
}

// True means that the change owns this tick, which includes state 2 still waiting for EndWatch or
// for a fade to finish. While paused, state 2 stays pending and the rest of the tick goes on.
bool PlaybackClock::DeferredSongChange() {
    Guards& g = p_.guards;
    if (g.SwitchState == 1) return true; // the old song is still fading out
    if (g.SwitchState != 2 || p_.play.Paused) return false;
    if (g.EndWatch && !g.FadeBusy) {
        // Cleared before the call, because OpenSong writes SwitchState itself and clearing it
        // afterwards could erase a newly deferred change.
        g.SwitchState = 0;
        if (!p_.songControl.OpenSong()) {
            if (p_.songOrder.MovingBack)
                p_.songOrder.PlayNext(-1, {.forced = true});
            else
                p_.songOrder.PlayNext(+1);
        }
    }
    return true;
}

// The range test on SongKind also keeps the index into SkipLimits between 1 and 3. A limit of 5
// gives 5 * 600 = 3000 hundredths, so the song is cut once more than 30 seconds have passed.
bool PlaybackClock::SkipLimitReached() {
    const PlayState& s = p_.play;
    const Guards& g = p_.guards;
    if (s.SongKind < StreamKind || s.SongKind > CdKind) return false;
    const int limit = p_.settings.SkipLimits[s.SongKind];
    if (limit < 1 || g.Busy || g.Working || !g.EndWatch || !s.Playing || p_.playlist.EntryCount() == 0 ||
        s.Paused || p_.settings.RepeatMode == 0 || p_.view.SetupOpen() || s.SongStartTime < 0)
        return false;
    // The limit counts tenths of a minute from the last start or resume.
    if (Clock::Since(s.SongStartTime, p_.clock.Hundredths()) <= limit * 600) return false;
    // With -1 the limit can't fire again at the next tick should the same song still be current.
    p_.play.SongStartTime = -1;
    p_.songOrder.SongEnded(true, false);
    return true;
}

PlaybackClock::AutoPlayStep PlaybackClock::AutomaticPlayback() {
    PlayState& s = p_.play;
    const Guards& g = p_.guards;
    if (s.Paused || g.Working || g.Busy || !p_.settings.AutoPlay || !s.AutoPlayArmed)
        return AutoPlayStep::Continue;
    const int now = p_.clock.Hundredths();
    if (s.Playing) {
        s.IdleSince = now;
        return AutoPlayStep::Continue;
    }
    // IdleSince moves along while a song plays, so playback restarts once more than 6000
    // hundredths, one minute, have passed since then.
    if (Clock::Since(s.IdleSince, now) <= IdleRestart) return AutoPlayStep::Continue;
    if (p_.playlist.EntryCount() > 0) {
        p_.songControl.PlayControl();
        s.IdleSince = now;
        return AutoPlayStep::SkipToEnd;
    }
    if (p_.AutoRefreshDirCount() > 0) {
        p_.autoRefresher.xAutoRefreshNow({.force = true});
        return AutoPlayStep::EndTick;
    }
    // Nothing to play and no folder to refresh: the wait starts anew instead of ending here at
    // every tick.
    s.IdleSince = now;
    return AutoPlayStep::SkipToEnd;
}

bool PlaybackClock::Quiet() const {
    return !p_.play.Paused && !p_.guards.Busy && !p_.guards.Working;
}

// For a song of 200000 ms the window runs from 182000 up to, but not including, 188000. Being six
// seconds wide, it is not missed when a single tick comes late.
bool PlaybackClock::CrossfadeWindow(int position) const {
    const PlayState& s = p_.play;
    if (p_.settings.EndSongMode != 1 || s.SongLength <= 60000 || !Quiet() || !p_.guards.EndWatch ||
        p_.playlist.EntryCount() == 0)
        return false;
    // Whole-number division would turn 18.5 seconds into 18 and open the window too early.
    const double remaining = (s.SongLength - static_cast<double>(position)) / 1000.0;
    return remaining > 12 && remaining <= 18;
}

void PlaybackClock::SetBar(int position, int length) {
    int fill = 0;
    if (length >= position && length > 0 && position > 0) {
        const int width = p_.window.Get(Control::ePic, PositionBar).Place.width();
        // 50000 of 200000 ms on a bar 400 wide fills 100. The product needs 64 bits: 3600000 ms
        // times 600 already exceeds a 32-bit int.
        fill = static_cast<int>(static_cast<long long>(position) * width / length);
    }
    p_.window.SetValue(Control::ePic, PositionBar, fill);
}

void PlaybackClock::ShowPosition(int position) {
    const PlayState& s = p_.play;
    SetBar(position, s.SongLength);
    // At position 0 the time is not shown at all: -1 makes TimeText return the name alone.
    const int t = (p_.settings.ShowElapsedTime ? position : s.SongLength - position) / 1000;
    p_.window.SetCaption(Control::eLabel, TitleLabel, TimeText(position < 1 ? -1 : t, s.SongName));
}

void PlaybackClock::WatchStream() {
    PlayState& s = p_.play;
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine) return;
    const int position = engine->FSOUND_Stream_GetTime(s.SongHandle);
    s.SongPosition = position;
    // Quiet is essential here, since a paused stream stands still as well and would be taken for
    // ended.
    if (p_.guards.EndWatch && Quiet() && position == s.ShownPosition) {
        // The position has not moved for a whole second: the stream has ended.
        EndSong();
        return;
    }
    s.ShownPosition = position;
    ShowPosition(position);
    if (CrossfadeWindow(position)) p_.songOrder.SongEnded(true, false);
}

void PlaybackClock::WatchModule() {
    PlayState& s = p_.play;
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine) return;
    const bool finished = engine->FMUSIC_IsFinished(s.SongHandle);
    if (Quiet() && p_.guards.EndWatch && finished) {
        EndSong();
        return;
    }
    const int order = engine->FMUSIC_GetOrder(s.SongHandle);
    s.SongPosition = order;
    // A module with a single order has no progress to show; length 0 makes SetBar leave the bar
    // empty.
    SetBar(order, s.SongLength > 1 ? s.SongLength : 0);
    p_.window.SetCaption(Control::eLabel, TitleLabel,
                         TimeText(engine->FMUSIC_GetTime(s.SongHandle) / 1000, s.SongName));
    // Crossfade when exactly two orders are left of a song of more than ten.
    if (p_.settings.EndSongMode == 1 && s.SongLength > 10 && Quiet() && p_.guards.EndWatch &&
        s.SongLength - order == 2 && p_.playlist.EntryCount() > 0)
        p_.songOrder.SongEnded(true, false);
}

void PlaybackClock::WatchCdTrack() {
    PlayState& s = p_.play;
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine) return;
    const int position = engine->FSOUND_CD_GetTrackTime(s.CdDrive);
    s.SongPosition = position;
    // Lower counts as well as equal: a track time that falls back to 0 would slip past a plain
    // equality test.
    if (p_.guards.EndWatch && Quiet() && position <= s.ShownPosition) {
        // The track time did not move on: the track has ended.
        EndSong();
        return;
    }
    s.ShownPosition = position;
    ShowPosition(position);
    if (p_.settings.RepeatMode != 0 && CrossfadeWindow(position)) p_.songOrder.SongEnded(true, false);
}
