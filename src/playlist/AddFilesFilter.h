// The filter of the "Add file(s)" dialog, built from the file types that DisabledFiles leaves on.
#pragma once

#include "core/PlayerView.h"

#include <vector>

// "All supported files", then the group items (streams, tracker / MIDI, CD), then the items of
// single types. Empty when every type is disabled.
std::vector<PlayerView::FileFilter> AddFilesFilter(const QString& disabledFiles);
