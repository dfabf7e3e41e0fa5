/*
 * Starts, restarts, pauses, stops and seeks the loaded song by switching on SongKind, since
 * streams, modules and CD tracks have separate engine calls. PlayControl resumes a paused song
 * through TogglePause, or else sets Playing and lets PlaySong restart what is loaded or open the
 * current entry. PlaySong and TogglePause hold Busy while they work, which keeps the clock from
 * taking the interruption for the end of the song. StopSong returns SongKind to NoSong but leaves
 * Playing alone, so play mode lasts through a song change.
 */
#include "playback/SongControl.h"

#include "base/CdTrackPath.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "velloria/SoundLibrary.h"

#include <cmath>

// The first two characters of a record are not part of the path, so "xx/music/a.mp3" gives
// "a.mp3". Without a slash lastIndexOf returns -1, and the whole path is kept.
QString SongControl::EntryFileName(const QString& record) {
    const QString path = record.mid(2);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

// 0 means that the path does not parse as a CD track; callers refuse such an entry.
int SongControl::CdTrackNumber(const QString& path) {
    const std::optional<CdTrackPath> cd = CdTrackPath::Parse(path);
    return cd ? cd->track : 0;
}

void SongControl::ShowMiniDisplay(const QString& text, bool onlyWhenHidden) {
    if (onlyWhenHidden) {
        const bool hidden = p_.startup.InTray || p_.view.MainWindowShow() == WindowShow::Minimized;
        if (!hidden || !p_.settings.AlwaysShowTitle) return;
    }
    p_.miniDisplay.Show(text);
}

// Looping is on only in repeat mode 0 with no NextPath waiting. A looping module would not come to
// its end by itself, so the waiting song would not get its turn.
void SongControl::ApplyModuleLooping() {
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine || p_.play.SongKind != ModuleKind) return;
    engine->FMUSIC_SetLooping(p_.play.SongHandle,
                              p_.settings.RepeatMode == 0 && p_.playlist.NextPath.isEmpty());
}

void SongControl::ApplyRepeatMode() {
    WindowState& w = p_.window;
    const int mode = p_.settings.RepeatMode;
    for (int i = 0; i < 3; ++i) {
        // The three modes sit at different offsets in each menu: mode 2 is item 9 here, item 13 in
        // mIMenu and item 2 in mMRepeat.
        w.SetMenuChecked(QStringLiteral("mCMenu"), 7 + i, i == mode);
        w.SetMenuChecked(QStringLiteral("mIMenu"), 11 + i, i == mode);
        w.SetMenuChecked(QStringLiteral("mMRepeat"), i, i == mode);
    }
    const bool notSingle = mode != 0;
    w.SetMenuEnabled(QStringLiteral("mOMenu"), 6, notSingle);
    w.SetMenuEnabled(QStringLiteral("mIOptions"), 3, notSingle);
    w.SetMenuEnabled(QStringLiteral("mOMenu"), 9, notSingle);
    w.SetMenuEnabled(QStringLiteral("mIOptions"), 6, notSingle);
    // A mode outside 0 to 2 leaves the label and tooltip as they were. The tooltips are texts 391
    // to 393.
    if (mode >= 0 && mode <= 2) {
        w.SetCaption(Control::eLabel, RepeatModeLabel, RepeatLabel(mode));
        w.SetToolTip(Control::eLabel, RepeatModeLabel, Text(391 + mode));
    }
    if (p_.play.SongKind == ModuleKind) ApplyModuleLooping();
}

QString SongControl::RepeatLabel(int mode) {
    static const char* const labels[] = {"1", "123", "213"};
    return mode >= 0 && mode <= 2 ? QLatin1String(labels[mode]) : QString();
}

void SongControl::PlayControl() {
    if (p_.play.Paused && p_.play.Playing) {
        TogglePause();
    } else {
        p_.play.Playing = true;
        PlaySong();
    }
}

// Plays the loaded song again from its start, or opens the current entry if none is loaded.
// Playing must be set before OpenSong is called, which would otherwise only select the entry and
// show its titles.
void SongControl::PlaySong() {
    Guards& g = p_.guards;
    PlayState& s = p_.play;
    if (g.Busy || g.Working) return;
    p_.SetBusy(true);
    s.AutoPlayArmed = true;
    s.Playing = true;
    p_.UpdateDisplay(DisplayUpdate::State);
    if (s.SongKind != NoSong && p_.settings.Fading) p_.fades.FadeOut();
    velloria::SoundLibrary* engine = p_.sound.Library();
    const int volume = p_.settings.Volume;
    switch (s.SongKind) {
    case NoSong:
        // An entry that can't be opened is passed over in favour of the next one.
        if (!OpenSong()) p_.songOrder.StepEntry(+1);
        break;
    case StreamKind:
        if (engine) {
            engine->FSOUND_Stream_Stop(s.SongHandle);
            const int channel = engine->FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, s.SongHandle, 0, true);
            // The restart may be given another channel, and TogglePause and StopSong reach the
            // stream through this slot.
            s.StreamChannels[s.ChannelSlot] = channel;
            engine->FSOUND_SetVolume(channel, volume);
            engine->FSOUND_SetPaused(channel, false);
        }
        break;
    case ModuleKind:
        if (engine) {
            engine->FMUSIC_StopSong(s.SongHandle);
            engine->FMUSIC_SetMasterVolume(s.SongHandle, volume);
            engine->FMUSIC_SetLooping(s.SongHandle, false);
            engine->FMUSIC_PlaySong(s.SongHandle);
            ApplyModuleLooping();
        }
        break;
    case CdKind:
        if (engine) {
            // The track number is asked for before the drive is stopped, as PlayState does not
            // keep it.
            const int track = engine->FSOUND_CD_GetTrack(s.CdDrive);
            engine->FSOUND_CD_SetVolume(s.CdDrive, volume);
            engine->FSOUND_CD_Stop(s.CdDrive);
            engine->FSOUND_CD_Play(s.CdDrive, track);
        }
        break;
    default:
        break;
    }
    s.SongStartTime = p_.clock.Hundredths();
    p_.SetBusy(false);
}

void SongControl::TogglePause() {
    Guards& g = p_.guards;
    PlayState& s = p_.play;
    if (g.Busy || g.Working) return;
    velloria::SoundLibrary* engine = p_.sound.Library();
    // Pauses or resumes only the current song: for a stream that is the channel in the current
    // slot, not one that is fading out in the other.
    auto pauseSong = [&](bool paused) {
        if (!engine) return;
        switch (s.SongKind) {
        case StreamKind:
            engine->FSOUND_SetPaused(s.StreamChannels[s.ChannelSlot], paused);
            break;
        case ModuleKind:
            engine->FMUSIC_SetPaused(s.SongHandle, paused);
            break;
        case CdKind:
            engine->FSOUND_CD_SetPaused(s.CdDrive, paused);
            break;
        default:
            break;
        }
    };
    if (s.Playing && s.Paused) {
        p_.SetBusy(true);
        s.Paused = false;
        p_.UpdateDisplay(DisplayUpdate::State);
        pauseSong(false);
        ShowMiniDisplay(s.SongName, true);
        if (p_.settings.Fading) p_.fades.FadeIn();
        // Sets the final level whether or not a fade-in ran, so the song also returns to the set
        // volume when Fading is off.
        p_.volume.SetVolume(p_.settings.Volume, false);
        // The skip limit starts counting afresh after a pause; the time played before it is not
        // added.
        s.SongStartTime = p_.clock.Hundredths();
        p_.SetBusy(false);
    } else if (s.Playing) {
        p_.SetBusy(true);
        s.SongStartTime = -1;
        s.Paused = true;
        p_.UpdateDisplay(DisplayUpdate::State);
        // The fade has to come before the engine is paused, or it would not be heard.
        if (p_.settings.Fading) p_.fades.FadeOut();
        pauseSong(true);
        p_.SetBusy(false);
    } else if (s.Paused) {
        // Nothing plays, so only a leftover pause flag is cleared.
        s.Paused = false;
        p_.UpdateDisplay(DisplayUpdate::State);
    }
}

// forceFade overrides the Fading setting but has no effect unless fade is set too. The state is
// reset even without an engine. SongHandle keeps its old number, so SongKind, not the handle,
// tells whether a song is loaded.
void SongControl::StopSong(bool fade, bool forceFade) {
    PlayState& s = p_.play;
    if (fade && (p_.settings.Fading || forceFade)) p_.fades.FadeOut();
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (engine) {
        switch (s.SongKind) {
        case StreamKind:
            engine->FSOUND_Stream_Stop(s.SongHandle);
            engine->FSOUND_Stream_Close(s.SongHandle);
            engine->FSOUND_StopSound(s.StreamChannels[s.ChannelSlot]);
            p_.songInfo.ResetInfoArea();
            break;
        case ModuleKind:
            // The information area keeps the module's name.
            engine->FMUSIC_StopSong(s.SongHandle);
            engine->FMUSIC_FreeSong(s.SongHandle);
            break;
        case CdKind:
            // The drive is left at the set volume.
            engine->FSOUND_CD_Stop(s.CdDrive);
            engine->FSOUND_CD_SetVolume(s.CdDrive, p_.settings.Volume);
            break;
        default:
            break;
        }
    }
    s.SongKind = NoSong;
    s.SongTitle = Text(0);
    p_.window.SetCaption(Control::eLabel, TitleLabel, QString());
    s.Paused = false;
    s.SongStartTime = -1;
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.window.SetValue(Control::ePic, PositionBar, 0);
}

// The position is in milliseconds for streams and CD tracks and in orders for modules. Anything
// outside 0 to SongLength - 1 is ignored, so a length of 0 rejects every seek.
void SongControl::SeekTo(int position) {
    PlayState& s = p_.play;
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine || position < 0 || position > s.SongLength - 1) return;
    switch (s.SongKind) {
    case StreamKind:
        engine->FSOUND_Stream_SetTime(s.SongHandle, position);
        break;
    case ModuleKind:
        engine->FMUSIC_SetOrder(s.SongHandle, position);
        break;
    case CdKind:
        engine->FSOUND_CD_SetTrackTime(s.CdDrive, position);
        break;
    default:
        break;
    }
}

void SongControl::PositionBarClick(int x) {
    const int width = p_.window.Get(Control::ePic, PositionBar).Place.width();
    if (width <= 0) return;
    // With a length of 200000 and a bar 400 wide, a click at 100 seeks to 50000. A click at 400
    // gives 200000, which SeekTo ignores as past the end. Multiplying as double avoids integer
    // overflow.
    SeekTo(static_cast<int>(std::nearbyint(static_cast<double>(p_.play.SongLength) * x / width)));
}

void SongControl::SeekStep(int direction) {
    PlayState& s = p_.play;
    if (p_.guards.Busy) return;
    const int now = p_.clock.Hundredths();
    // A rejected click does not renew LastClickTime, so rapid clicking still gets a step through
    // every 0.2 seconds or so.
    if (Clock::Elapsed(s.LastClickTime, now) < 20) return;
    s.LastClickTime = now;
    velloria::SoundLibrary* engine = p_.sound.Library();
    if (!engine) return;
    // A sixteenth of the song, truncated toward zero; a step past the end does nothing.
    const long long step = static_cast<long long>(direction) * s.SongLength / 16;
    switch (s.SongKind) {
    case StreamKind: {
        // In a song of 200000 ms a step is 12500. Going back from 5000 would give -7500 and lands
        // on 0, while going forward from 190000 gives 202500 and is dropped.
        const long long t = std::max(0LL, engine->FSOUND_Stream_GetTime(s.SongHandle) + step);
        if (t < s.SongLength) engine->FSOUND_Stream_SetTime(s.SongHandle, static_cast<int>(t));
        break;
    }
    case ModuleKind: {
        // Modules move by direction itself, counted in orders, rather than by a sixteenth: in a
        // song of fewer than 16 orders that fraction would truncate to 0 for a direction of 1.
        const int o = std::max(0, engine->FMUSIC_GetOrder(s.SongHandle) + direction);
        if (o < s.SongLength) engine->FMUSIC_SetOrder(s.SongHandle, o);
        break;
    }
    case CdKind: {
        const long long t = std::max(0LL, engine->FSOUND_CD_GetTrackTime(s.CdDrive) + step);
        if (t < s.SongLength) engine->FSOUND_CD_SetTrackTime(s.CdDrive, static_cast<int>(t));
        break;
    }
    default:
        break;
    }
}
