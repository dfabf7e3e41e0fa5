#include "playlist/AutoRefresh.h"

#include "core/Player.h"

void AutoRefresh::xAutoRefreshNow(bool, bool, bool) {}
