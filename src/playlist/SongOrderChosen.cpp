// Playing the entry the user chose in the playlist: now, after the current song, or next.
#include "core/Player.h"
#include "playlist/SongOrder.h"

void SongOrder::PlaylistDoubleClick() {
    const int setting = p_.settings.PlaylistDoubleClick;
    // A value outside 0 to 2 has no ChosenPlay meaning, and the double click does nothing.
    if (setting < 0 || setting > 2) return;
    PlayChosenEntry(static_cast<ChosenPlay>(setting), true);
}

void SongOrder::PlayChosenEntry(ChosenPlay how, bool byDoubleClick) {
    const Guards& g = p_.guards;
    PlayState& s = p_.play;
    Playlist& list = p_.playlist;
    if (g.Busy || g.Working || list.EntryCount() == 0 || list.SelectedRows().empty()) return;
    const int focus = list.ListIndex();
    if (focus < 0 || focus >= list.EntryCount() || list.Kind(focus) == HeaderEntry) return;
    if (byDoubleClick) {
        const int now = p_.clock.Hundredths();
        // With a guard of 20, a click 12 hundredths after the last accepted one is dropped and
        // does not move LastClickTime.
        if (Clock::Elapsed(s.LastClickTime, now) < ClickGuard) return;
        s.LastClickTime = now;
    }
    ClearQueue();
    // A paused song is stopped first, which clears Playing, so Skip and EndSong both start the
    // entry directly below. Queueing from the menu leaves the pause alone.
    if (s.Paused && (byDoubleClick || how != ChosenPlay::PlayNext)) {
        s.Playing = false;
        s.Paused = false;
        p_.UpdateDisplay(DisplayUpdate::State);
        p_.songControl.StopSong(false, false);
    }
    list.CurrentEntry = focus;
    if (!s.Playing && how != ChosenPlay::PlayNext) {
        p_.songControl.PlaySong();
        return;
    }
    switch (how) {
    case ChosenPlay::Skip:
        // PlayNext and AutoStart return while Busy is set, so neither can start a song while the
        // old one stops.
        p_.SetBusy(true);
        p_.songControl.StopSong(true, false);
        p_.SetBusy(false);
        p_.songControl.PlaySong();
        break;
    case ChosenPlay::EndSong:
        // The entry goes into the queue, and ending the song plays the queue.
        list.NextText = list.EntryText(focus);
        list.NextPath = list.Path(focus);
        list.NextEntry = focus;
        // byUser keeps EndSongMode 3 from stopping playback here instead of going on to the queue.
        SongEnded(true, true);
        break;
    case ChosenPlay::PlayNext:
        QueueEntry(focus);
        break;
    }
}
