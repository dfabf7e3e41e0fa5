// The end of a song, entries that fail to open, and starting playback by itself.
#include "base/RegularFile.h"
#include "core/Player.h"
#include "playlist/SongOrder.h"
#include "velloria/SoundLibrary.h"

#include <QFile>

bool SongOrder::RemovePlayedSong() {
    Playlist& list = p_.playlist;
    const bool otherQueued = !list.NextPath.isEmpty() && list.NextEntry != list.CurrentEntry;
    if (list.EntryCount() <= 1 || !p_.settings.RemovePlayedSongs ||
        (p_.settings.RepeatMode == 0 && !otherQueued))
        return false;
    p_.clock.WaitWhile([this] { return p_.guards.Working; });
    const int c = list.FindEntry(QString(), p_.play.SongPath);
    if (c != 0) list.RemoveEntry(c);
    if (list.EntryCount() == 0 && p_.AutoRefreshDirCount() > 0) p_.autoRefresher.xAutoRefreshNow();
    return true;
}

void SongOrder::SongEnded(bool stillSounding, bool byUser) {
    Guards& g = p_.guards;
    PlayState& s = p_.play;
    WindowState& w = p_.window;
    g.EndWatch = false;
    RemovePlayedSong();
    if (p_.playlist.EntryCount() <= 0) {
        p_.SetBusy(true);
        p_.songControl.StopSong(stillSounding, false);
        s.Playing = false;
        s.Paused = false;
        p_.UpdateDisplay(DisplayUpdate::State);
        p_.SetBusy(false);
    } else {
        const int mode = p_.settings.EndSongMode;
        if (mode == 1 && stillSounding) {
            // The old title stays while the crossfade runs.
            w.SetCaption(Control::eLabel, TitleLabel, QStringLiteral(" ") + s.SongName);
            PlayNext(+1, {.crossfade = true});
        } else if (mode == 3 && p_.settings.RepeatMode != 0 && !byUser) {
            // Stop after each song: the next entry becomes current without starting.
            p_.SetBusy(true);
            s.AutoPlayArmed = false;
            s.Playing = false;
            p_.UpdateDisplay(DisplayUpdate::State);
            p_.SetBusy(false);
            PlayNext(+1);
        } else if (mode == 2) {
            // MiniDisk record mode: a pause between songs, with the stop control lit.
            p_.SetBusy(true);
            p_.songControl.StopSong(stillSounding, false);
            w.SetHighlighted(Control::eLabel, StopLabel, true);
            p_.clock.Wait(MiniDiskPause);
            w.SetHighlighted(Control::eLabel, StopLabel, false);
            p_.SetBusy(false);
            PlayNext(+1);
        } else {
            // A song that ended by itself has nothing left to fade: the next one follows at once.
            // One ended early (its skip limit, the user's "end song") fades out first.
            s.Paused = false;
            p_.UpdateDisplay(DisplayUpdate::State);
            PlayNext(+1, {.fadeOut = stillSounding});
        }
    }
    g.EndWatch = true;
}

bool SongOrder::SongFileExists(int index) {
    const Playlist& list = p_.playlist;
    const QString path = list.Path(index);
    if (list.Kind(index) == CdTrack) {
        // A CD track is there while the disc in its drive has that many tracks.
        velloria::SoundLibrary* engine = p_.sound.Library();
        const int track = SongControl::CdTrackNumber(path);
        return engine && !path.isEmpty() && track > 0 &&
               engine->FSOUND_CD_GetNumTracks(static_cast<char>(path[0].toUpper().toLatin1())) >= track;
    }
    QFile file;
    return OpenRegularFile(file, path);
}

void SongOrder::CheckMissing(int index) {
    Playlist& list = p_.playlist;
    if (index < 0 || index >= list.EntryCount()) return;
    if (SongFileExists(index)) return; // the failure lies elsewhere
    if (list.IsRefreshEntry(index)) {
        p_.guards.Refreshing = true;
        p_.UpdateDisplay(DisplayUpdate::State);
        p_.autoRefresher.xAutoRefreshNow({.noSelect = true, .force = true});
        p_.guards.Refreshing = false;
        p_.UpdateDisplay(DisplayUpdate::State);
    } else if (p_.settings.RemoveMissingSongs) {
        if (p_.guards.Working) return;
        list.RemoveEntry(index);
    }
}

void SongOrder::AutoStart() {
    const PlayState& s = p_.play;
    const Guards& g = p_.guards;
    Playlist& list = p_.playlist;
    if (list.EntryCount() > 0 && !s.Paused && !s.Playing && !g.Busy && !g.Working && p_.settings.AutoPlay &&
        s.AutoPlayArmed) {
        if (p_.settings.RepeatMode == 2) list.CurrentEntry = RandomEntry();
        p_.songControl.PlayControl();
    }
    p_.play.IdleSince = p_.clock.Hundredths();
}
