// Opening the current entry as a stream, a module or a CD track.
#include "base/CdTrackPath.h"
#include "base/FileName.h"
#include "core/Player.h"
#include "fileinfo/ReadSongInfo.h"
#include "playback/SongControl.h"
#include "velloria/SoundLibrary.h"

// The return value tells the caller whether to move on. True also covers an empty list and a
// change left to the clock; false means that this entry did not open, after which PlaySong and
// DeferredSongChange go to another one. The order is fixed: announce the new title, end or keep
// the old song, leave the change to the clock if the old song was fading, and only then dispatch
// on the entry kind.
bool SongControl::OpenSong(OpenSongOptions options) {
    auto [fadeOld, startSilent, crossfade] = options;
    PlayState& s = p_.play;
    Playlist& list = p_.playlist;
    Guards& g = p_.guards;
    if (!p_.settings.Fading) fadeOld = false;
    // With nothing loaded there is nothing to fade or blend, so both flags drop. Otherwise
    // crossfade survives a switched-off Fading setting, unlike fadeOld.
    if (s.SongKind == NoSong) fadeOld = crossfade = false;

    if (list.EntryCount() == 0) {
        StopSong(fadeOld, false);
        s.Playing = false;
        p_.UpdateDisplay(DisplayUpdate::State);
        p_.songOrder.ClearQueue();
        // True, because a caller that got false would go looking for another entry in an empty
        // list.
        return true;
    }
    // An index left beyond the end by a bulk rebuild opens nothing; the callers move on.
    if (list.CurrentEntry < 0 || list.CurrentEntry >= list.EntryCount()) return false;
    const int entry = list.CurrentEntry;
    const int kind = list.Kind(entry);
    if (kind == HeaderEntry) return false;

    const QString record = list.EntryRecord(entry);
    const QString fileName = EntryFileName(record);
    const bool songLoaded = s.SongKind != NoSong;
    bool fadingOut = false; // this call told the clock that the old song fades out
    if (s.Playing && songLoaded && (fadeOld || crossfade)) {
        // The new title shows at once, while the old song fades out or blends away.
        if (fadeOld && !crossfade) {
            // While this is 1, DeferredSongChange claims the tick and SongEndReported returns
            // early, so a tick that runs during the fade-out neither opens the new song nor treats
            // the old one as ended.
            g.SwitchState = 1;
            fadingOut = true;
        }
        if (kind == ModuleSong || kind == StreamSong)
            SetTitleLabel(QStringLiteral(" ") + fileName);
        else if (kind == CdTrack)
            SetTitleLabel(QStringLiteral(" ") + list.EntryText(entry).trimmed());
        else
            p_.UpdateDisplay(DisplayUpdate::State);
        ShowMiniDisplay(fileName, true);
    }
    if (songLoaded) {
        if (fadeOld && !crossfade) p_.SetBusy(false);
        // A fade already under way is not interrupted: the old song stays loaded, and the StopSong
        // further down or the clock's own OpenSong call deals with it.
        if (!g.FadeBusy && !crossfade) StopSong(fadeOld, false);
    }
    if (startSilent) p_.volume.SetVolume(0, false);
    if (s.Playing && fadeOld && !crossfade) {
        // The clock opens the song at its next tick, once the old one has faded out.
        g.SwitchState = 2;
        p_.UpdateDisplay(DisplayUpdate::SongSwitching);
        return true;
    }
    // No change is deferred to the clock after all (a stop during the fade-out cleared Playing):
    // the clock must not go on waiting for a fade-out that is over.
    if (fadingOut && g.SwitchState == 1) g.SwitchState = 0;
    // Does nothing after the StopSong above, which leaves SongKind at NoSong; it catches a song
    // that was spared there because of FadeBusy.
    if (s.SongKind != NoSong && !crossfade) StopSong(fadeOld, false);
    // In a crossfade the outgoing song is not stopped here. Its handle, drive and names are copied
    // before the Open methods overwrite the current fields; without the copy its handle would be
    // lost.
    if (crossfade && s.SongKind != NoSong) {
        s.PrevKind = s.SongKind;
        s.PrevHandle = s.SongHandle;
        s.PrevDrive = s.CdDrive;
        s.PrevLength = s.SongLength;
        s.PrevPath = s.SongPath;
        s.PrevName = s.SongName;
    }
    p_.clock.DoEvents();
    // Until an Open method sets a fresh start time, -1 keeps SkipLimitReached from measuring
    // against the start of the old song.
    s.SongStartTime = -1;
    p_.songInfo.ResetInfoArea();

    if (!s.Playing) return SelectWithoutPlaying(kind);
    switch (kind) {
    case ModuleSong:
        return OpenModule(startSilent, crossfade);
    case StreamSong:
        return OpenStream(startSilent, crossfade);
    case CdTrack:
        return OpenCdTrack(startSilent, crossfade);
    default:
        return false;
    }
}

// Only titles and display change here. SongKind is left alone, so a later PlaySong that finds
// NoSong opens the entry for real. A CD entry whose path yields no track number is refused.
bool SongControl::SelectWithoutPlaying(int kind) {
    const Playlist& list = p_.playlist;
    const int entry = list.CurrentEntry;
    if (kind == ModuleSong || kind == StreamSong) {
        SetSongTitles(EntryFileName(list.EntryRecord(entry)));
    } else if (kind == CdTrack) {
        if (CdTrackNumber(list.Path(entry)) == 0) return false;
        const QString text = list.EntryText(entry).trimmed();
        SetSongTitles(text);
        SetTitleLabel(QStringLiteral(" ") + text);
    } else {
        return false;
    }
    p_.UpdateDisplay(DisplayUpdate::State);
    return true;
}

// Title and path come from CurrentEntry, which must be a valid index. The name depends on the
// kind: the file name for files, the trimmed entry text for CD tracks. The clock later puts
// SongName behind the time in the title label.
void SongControl::SetSongTitles(const QString& name) {
    PlayState& s = p_.play;
    const Playlist& list = p_.playlist;
    s.SongTitle = list.EntryText(list.CurrentEntry).trimmed();
    s.SongName = name;
    s.SongPath = list.Path(list.CurrentEntry);
}

void SongControl::SetTitleLabel(const QString& text) {
    p_.window.SetCaption(Control::eLabel, TitleLabel, text);
}

// Called by the Open methods once the new song has been started. Without a crossfade the playing
// entry is selected only while fewer than two rows are selected, so a multiple selection survives
// the song change. The index is tested again because events have been processed since the entry
// was opened.
void SongControl::CrossfadeOrFollow(bool crossfade) {
    Playlist& list = p_.playlist;
    if (crossfade) {
        p_.fades.Crossfade();
    } else if (list.CurrentEntry >= 0 && list.CurrentEntry < list.EntryCount() &&
               list.SelectedRows().size() < 2 && p_.settings.FollowSong) {
        list.SelectEntry(list.CurrentEntry, false);
    }
}

bool SongControl::OpenModule(bool startSilent, bool crossfade) {
    PlayState& s = p_.play;
    const Playlist& list = p_.playlist;
    velloria::SoundLibrary* engine = p_.sound.Library();
    const int entry = list.CurrentEntry;
    const QString path = list.Path(entry);
    const int handle = engine ? engine->FMUSIC_LoadSong(EncodeFileName(path).constData()) : 0;
    // Zero stands for a missing engine as well as a failed load. Returning before SongKind and
    // SongHandle are written leaves them describing the earlier song, which is still loaded in a
    // crossfade.
    if (handle == 0) {
        p_.songOrder.CheckMissing(entry);
        return false;
    }
    const QString fileName = EntryFileName(list.EntryRecord(entry));
    s.SongKind = ModuleKind;
    SetTitleLabel(QStringLiteral(" ") + fileName);
    SetSongTitles(fileName);
    s.SongHandle = handle;
    s.SongLength = engine->FMUSIC_GetNumOrders(handle);
    engine->FMUSIC_SetLooping(handle, false);
    // A crossfade starts at 0 too, since the blend only begins later, in CrossfadeOrFollow.
    const int level = startSilent || crossfade ? 0 : p_.settings.Volume;
    engine->FMUSIC_SetMasterVolume(handle, level);
    engine->FMUSIC_PlaySong(handle);
    engine->FMUSIC_SetMasterVolume(handle, level);
    p_.clock.DoEvents();
    p_.clock.DoEvents();
    // Needs SongKind and SongHandle in place; it may turn on again the looping that was switched
    // off above.
    ApplyModuleLooping();
    const bool midi = path.endsWith(QLatin1String(".mid"), Qt::CaseInsensitive) ||
                      path.endsWith(QLatin1String(".midi"), Qt::CaseInsensitive);
    if (!midi && p_.settings.GetFileInfos) p_.songInfo.ReadModuleName();
    p_.history.AddToHistory();
    // The slot flips although a module has no stream channel: if the outgoing song is a stream,
    // its channel is then found in the other slot, 1 - ChannelSlot.
    if (crossfade) s.ChannelSlot = 1 - s.ChannelSlot;
    CrossfadeOrFollow(crossfade);
    s.SongStartTime = p_.clock.Hundredths();
    p_.UpdateDisplay(DisplayUpdate::State);
    return true;
}

bool SongControl::OpenStream(bool startSilent, bool crossfade) {
    PlayState& s = p_.play;
    const Playlist& list = p_.playlist;
    const Settings& st = p_.settings;
    velloria::SoundLibrary* engine = p_.sound.Library();
    const int entry = list.CurrentEntry;
    const QString path = list.Path(entry);
    const unsigned mode =
        velloria::FSOUND_2D | (st.CheckAccurateStreams ? velloria::FSOUND_MPEGACCURATE : 0u);
    const int stream = engine ? engine->FSOUND_Stream_OpenFile(EncodeFileName(path).constData(), mode, 0) : 0;
    if (stream == 0) {
        p_.songOrder.CheckMissing(entry);
        return false;
    }
    const QString fileName = EntryFileName(list.EntryRecord(entry));
    s.SongKind = StreamKind;
    SetTitleLabel(QStringLiteral(" ") + fileName);
    SetSongTitles(fileName);
    if (path.endsWith(QLatin1String(".mp3"), Qt::CaseInsensitive) && (st.GetFileInfos || st.GetMP3Format))
        p_.songInfo.ReadMpegInfo();
    if (HasTagsToRead(path) && st.GetFileInfos) p_.songInfo.ReadOggComments();
    // Must come before StreamChannels is written: going from slot 0 to 1, the old stream's channel
    // stays in slot 0 for the crossfade instead of being overwritten.
    if (crossfade) s.ChannelSlot = 1 - s.ChannelSlot;
    s.SongHandle = stream;
    s.SongLength = engine->FSOUND_Stream_GetLengthMs(stream);
    // Started paused so that the volume is set before anything is heard; a silent start could
    // otherwise begin with a burst of sound.
    const int channel = engine->FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, true);
    s.StreamChannels[s.ChannelSlot] = channel;
    p_.clock.DoEvents();
    p_.clock.DoEvents();
    engine->FSOUND_SetVolume(channel, startSilent || crossfade ? 0 : st.Volume);
    engine->FSOUND_SetPaused(channel, false);
    p_.clock.DoEvents();
    p_.clock.DoEvents();
    p_.history.AddToHistory();
    CrossfadeOrFollow(crossfade);
    s.SongPosition = 0;
    // No real position equals -1, so a first WatchStream tick that still reads 0 does not take the
    // song for ended.
    s.ShownPosition = -1;
    s.SongStartTime = p_.clock.Hundredths();
    p_.UpdateDisplay(DisplayUpdate::State);
    return true;
}

bool SongControl::OpenCdTrack(bool startSilent, bool crossfade) {
    PlayState& s = p_.play;
    const Playlist& list = p_.playlist;
    velloria::SoundLibrary* engine = p_.sound.Library();
    const int entry = list.CurrentEntry;
    const QString path = list.Path(entry);
    const int track = CdTrackNumber(path);
    if (track == 0) return false;
    p_.clock.DoEvents();
    // CD tracks never blend into each other: the old track fades out first. It is stopped on its
    // own drive, before the new drive becomes the current one.
    if (s.SongKind == CdKind && crossfade) {
        // The second true forces the fade even when the Fading setting is off. With crossfade
        // cleared, the new track starts at the set volume unless startSilent is given, and the
        // slot stays as it is.
        StopSong(true, true);
        crossfade = false;
    }
    const char drive = CdTrackPath::DriveOf(path);
    s.CdDrive = drive;
    const int level = startSilent || crossfade ? 0 : p_.settings.Volume;
    if (!engine) {
        p_.songOrder.CheckMissing(entry);
        return false;
    }
    engine->FSOUND_CD_SetVolume(drive, level);
    if (!engine->FSOUND_CD_Play(drive, track)) {
        p_.songOrder.CheckMissing(entry);
        return false;
    }
    s.SongKind = CdKind;
    s.SongLength = engine->FSOUND_CD_GetTrackLength(drive, track);
    engine->FSOUND_CD_SetVolume(drive, level);
    p_.clock.DoEvents();
    p_.clock.DoEvents();
    // The drive is to stop after this one track, which WatchCdTrack notices when the track time no
    // longer rises.
    engine->FSOUND_CD_SetPlayMode(drive, velloria::FSOUND_CD_PLAYONCE);
    const QString text = list.EntryText(entry).trimmed();
    SetTitleLabel(QStringLiteral(" ") + text);
    SetSongTitles(text);
    p_.history.AddToHistory();
    if (crossfade) s.ChannelSlot = 1 - s.ChannelSlot;
    CrossfadeOrFollow(crossfade);
    s.SongPosition = 0;
    // WatchCdTrack ends the song at a position equal to or below this value, so it has to start
    // below 0.
    s.ShownPosition = -1;
    s.SongStartTime = p_.clock.Hundredths();
    p_.UpdateDisplay(DisplayUpdate::State);
    return true;
}
