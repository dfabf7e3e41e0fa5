/*
 * Chooses the next entry and has songControl open it. PlayNext tries three things in turn: the
 * current entry again, the queued song, then a step through the list. A song that does not open
 * lets the next of these have its turn. The choice is passed on in playlist.CurrentEntry, which is
 * therefore set before OpenSong is called. PlayNext does nothing while Busy or Working is set, and
 * marks the player busy until it is done.
 */
#include "playlist/SongOrder.h"

#include "base/Random.h"
#include "core/Player.h"

#include <cmath>

namespace {
// The remainder takes the sign of index, so a negative one is raised by count: -1 with 5 entries
// gives -1, then 4. count must not be zero.
int Wrap(long long index, int count) {
    const long long r = index % count;
    return static_cast<int>(r < 0 ? r + count : r);
}
} // namespace

void SongOrder::ClearQueue() {
    // An empty NextPath alone means that nothing is queued; NextText and NextEntry keep their old
    // values.
    if (p_.playlist.NextPath.isEmpty()) return;
    p_.UpdateDisplay(DisplayUpdate::QueueCleared);
    p_.playlist.NextPath.clear();
}

void SongOrder::QueueEntry(int index) {
    Playlist& list = p_.playlist;
    list.NextText = list.EntryText(index);
    list.NextPath = list.Path(index);
    list.NextEntry = index;
    p_.UpdateDisplay(DisplayUpdate::QueueSet);
}

int SongOrder::RandomEntry() {
    const Playlist& list = p_.playlist;
    const int count = list.EntryCount();
    if (count == 0) return 0;
    int r;
    do {
        // The clock's value shifts the draw and Wrap folds the sum back into the list: 1234
        // hundredths, 10 entries and a draw of 0.5 make 1239, entry 9.
        const double value = p_.clock.Hundredths() + count * static_cast<double>(static_cast<float>(Rnd()));
        r = Wrap(static_cast<long long>(std::floor(value)), count);
    } while (list.Kind(r) == HeaderEntry);
    return r;
}

int SongOrder::StepEntry(int direction, StepOptions options) {
    const auto [noPlay, fadeOut, fromSelection, crossfade] = options;
    Playlist& list = p_.playlist;
    if (list.EntryCount() == 0) return 0;
    int f = 0;
    if (fromSelection && !list.SelectedRows().empty()) f = std::max(list.ListIndex(), 0);
    MovingBack = direction == -1;
    const int start = p_.clock.Hundredths();
    do {
        // Read anew each round, and the loop ends on an empty list, so Wrap gets no zero count if
        // opening a song changes the list.
        const int count = list.EntryCount();
        if (fromSelection) {
            f = Wrap(static_cast<long long>(f) + count + direction, count);
            if (list.Kind(f) != HeaderEntry) return f;
        } else {
            list.CurrentEntry = Wrap(static_cast<long long>(direction) + count + list.CurrentEntry, count);
            if (list.Kind(list.CurrentEntry) != HeaderEntry) {
                if (noPlay) return 0;
                if (p_.songControl.OpenSong({.fadeOld = fadeOut, .crossfade = crossfade})) return 0;
            }
        }
    } while (Clock::Elapsed(start, p_.clock.Hundredths()) <= GiveUpTime && list.EntryCount() != 0);
    if (crossfade) return 0;
    p_.play.Playing = false;
    p_.UpdateDisplay(DisplayUpdate::State);
    ClearQueue();
    return 0;
}

void SongOrder::PlayNext(int direction, PlayNextOptions options) {
    auto [forced, crossfade, fadeOut] = options;
    Guards& g = p_.guards;
    PlayState& s = p_.play;
    Playlist& list = p_.playlist;
    if (g.Busy || g.Working) return;
    if (s.Paused) {
        s.Paused = false;
        s.Playing = false;
        p_.UpdateDisplay(DisplayUpdate::State);
        ClearQueue();
        crossfade = false;
    }
    if (list.EntryCount() == 0) return;
    p_.SetBusy(true);
    // This draw is only a starting point: without a queued song, StepEntry below moves on from it.
    if (p_.settings.RepeatMode == 2) list.CurrentEntry = RandomEntry();
    // Repeat single plays the same entry again, unless another song was asked for or is queued.
    const bool again = list.NextPath.isEmpty() && p_.settings.RepeatMode == 0 && !forced;
    if (!again || !p_.songControl.OpenSong({.fadeOld = fadeOut, .crossfade = crossfade})) {
        if (direction == -1) {
            ClearQueue();
        } else if (!list.NextPath.isEmpty()) {
            const int savedEntry = list.CurrentEntry;
            const QString savedName = s.SongName, savedPath = s.SongPath;
            int queued = list.NextEntry;
            // The row is only a hint, since entries may have moved after queueing; if its path
            // differs, the path is searched for.
            bool found = queued >= 0 && queued < list.EntryCount() && list.Path(queued) == list.NextPath;
            if (!found) {
                queued = list.FindEntry(list.NextPath, s.SongPath);
                found = queued != 0;
            }
            ClearQueue();
            // A queued song that is no longer in the playlist is dropped; the normal order goes on.
            if (found) {
                list.CurrentEntry = queued;
                if (p_.songControl.OpenSong({.fadeOld = forced || fadeOut, .crossfade = crossfade})) {
                    p_.SetBusy(false);
                    return;
                }
                ClearQueue();
                // Back to the position held before the queued song was tried, so that StepEntry
                // goes on from there.
                list.CurrentEntry = savedEntry;
                s.SongName = savedName;
                s.SongPath = savedPath;
            }
        }
        StepEntry(direction, {.fadeOut = forced || fadeOut, .crossfade = crossfade});
    }
    p_.SetBusy(false);
}
