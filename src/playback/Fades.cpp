/*
 * Runs volume ramps as loops that set a level and then wait on the clock. Events run during those
 * waits, so FadeBusy turns away a fade begun inside another, and Crossfading and the busy state
 * are set before the first wait. The ramps set only the songs' levels; settings.Volume remains the
 * target and is read again at the end of FadeIn and Crossfade.
 */
#include "playback/Fades.h"

#include "base/ScopedFlag.h"
#include "core/Player.h"
#include "velloria/SoundLibrary.h"

#include <algorithm>
#include <cmath>

void Fades::FadeOut() {
    Guards& g = p_.guards;
    if (g.FadeBusy) return;
    const ScopedFlag fading(g.FadeBusy);
    if (p_.play.SongKind > 0) {
        const int volume = p_.settings.Volume;
        // With Volume 100 the levels are 100, 88 and so on down to 4.
        for (int v = volume; v >= 0; v -= FadeStep) {
            p_.clock.Wait(FadeWait);
            p_.volume.SetSongLevel(v);
        }
        p_.clock.Wait(FadeWait);
    }
}

void Fades::FadeIn() {
    Guards& g = p_.guards;
    if (g.FadeBusy) return;
    {
        const ScopedFlag fading(g.FadeBusy);
        if (p_.play.SongKind > 0) {
            // A volume change during the fade reaches the song at the end, through SetVolume.
            const int volume = p_.settings.Volume;
            for (int v = 0; v <= volume; v += FadeStep) {
                p_.clock.Wait(FadeWait);
                p_.volume.SetSongLevel(v);
            }
            p_.clock.Wait(FadeWait);
        }
    }
    // Runs after FadeBusy is cleared, and also when no song is loaded. It closes the gap the steps
    // leave: with Volume 100 the ramp stops at 96.
    p_.volume.SetVolume(p_.settings.Volume, false);
}

void Fades::Crossfade() {
    Guards& g = p_.guards;
    Playlist& list = p_.playlist;
    g.Crossfading = true;
    p_.view.EnableSetupWindows(false);
    p_.SetBusy(true);
    g.EndWatch = false;
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.window.SetValue(Control::ePic, PositionBar, 0);
    p_.clock.DoEvents();
    // A selection of two or more rows is left alone.
    if (list.CurrentEntry >= 0 && list.CurrentEntry < list.EntryCount() && list.SelectedRows().size() < 2 &&
        p_.settings.FollowSong)
        list.SelectEntry(list.CurrentEntry, false);
    p_.clock.Wait(CrossfadeLead);

    // Steps of Volume / 32 (at least 1, so that a low volume still blends); the new song first
    // rises alone to 40 % of Volume, rounded down to a whole number of steps.
    const int volume = p_.settings.Volume;
    // With Volume 100, d is 3 and e is 39. The new song rises to 39; then both move until the new
    // one is at 96 and the previous at 43; the last loop takes the previous from 40 to 1. At
    // Volume 0 there is nothing to blend.
    if (volume > 0) {
        const int d = std::max(volume / 32, 1);
        int e = static_cast<int>(std::nearbyint(0.4 * volume));
        e = d * (e / d);
        for (int h = 0; h <= e; h += d) {
            p_.clock.Wait(CrossfadeWait);
            p_.volume.SetSongLevel(h);
        }
        int m = 0;
        for (; m <= volume - e - d; m += d) {
            p_.clock.Wait(CrossfadeWait);
            p_.volume.SetPreviousSongLevel(volume - m);
            p_.volume.SetSongLevel(e + m);
        }
        for (; m <= volume; m += d) {
            p_.clock.Wait(CrossfadeWait);
            p_.volume.SetPreviousSongLevel(volume - m);
        }
    }
    p_.clock.DoEvents();
    p_.clock.DoEvents();
    StopPreviousSong();
    // Read afresh, so a volume change made during the ramps takes effect here, and the last steps
    // up to full level are made good.
    p_.volume.SetSongLevel(p_.settings.Volume);

    g.SwitchState = 0;
    p_.SetBusy(false);
    g.EndWatch = true;
    p_.view.EnableSetupWindows(true);
    g.Crossfading = false;
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.clock.DoEvents();
}

void Fades::StopPreviousSong() {
    velloria::SoundLibrary* engine = p_.sound.Library();
    PlayState& s = p_.play;
    if (engine) {
        switch (s.PrevKind) {
        case StreamKind: {
            // Streams alternate between two channel slots; the previous song has the one the
            // current song does not use.
            const int channel = s.StreamChannels[1 - s.ChannelSlot];
            // Silenced first, then stopped and released; the module and CD cases keep the same
            // order.
            engine->FSOUND_SetVolume(channel, 0);
            engine->FSOUND_Stream_Stop(s.PrevHandle);
            engine->FSOUND_Stream_Close(s.PrevHandle);
            engine->FSOUND_StopSound(channel);
            break;
        }
        case ModuleKind:
            engine->FMUSIC_SetMasterVolume(s.PrevHandle, 0);
            engine->FMUSIC_StopSong(s.PrevHandle);
            engine->FMUSIC_FreeSong(s.PrevHandle);
            break;
        case CdKind:
            engine->FSOUND_CD_SetVolume(s.PrevDrive, 0);
            engine->FSOUND_CD_Stop(s.PrevDrive);
            break;
        default:
            break;
        }
    }
    // The previous song is gone: nothing is left to stop twice.
    s.PrevKind = NoSong;
}
