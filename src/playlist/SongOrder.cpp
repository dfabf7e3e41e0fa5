#include "playlist/SongOrder.h"

#include "core/Player.h"
#include "core/Random.h"

void SongOrder::PlayNext(bool, int, bool, bool) {}

void SongOrder::SongEnded(bool, bool) {}

int SongOrder::StepEntry(int, bool, bool, bool, bool) {
    return 0;
}

int SongOrder::RandomEntry() {
    const Playlist& list = p_.playlist;
    if (list.EntryCount() == 0) return 0;
    // A playlist that is not empty always holds an entry that is not a header.
    for (;;) {
        const double timer = p_.clock.Hundredths() / 100.0;
        const int r = static_cast<int>(timer * 100 + list.EntryCount() * Rnd()) % list.EntryCount();
        if (list.Kind(r) != HeaderEntry) return r;
    }
}

void SongOrder::AutoStart() {}

void SongOrder::PlayChosenEntry(ChosenPlay, bool) {}

void SongOrder::PlaylistDoubleClick() {}
