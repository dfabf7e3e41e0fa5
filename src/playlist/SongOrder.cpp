#include "playlist/SongOrder.h"

#include "core/Player.h"

int SongOrder::StepEntry(int, bool, bool, bool, bool) {
    return 0;
}

void SongOrder::PlaylistDoubleClick() {}
