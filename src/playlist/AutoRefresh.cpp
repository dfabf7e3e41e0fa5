#include "playlist/AutoRefresh.h"

#include "core/Player.h"

void AutoRefresh::xAutoRefreshNow(bool, bool, bool) {
    // The scan itself comes with the autorefresh feature; the time of the last run is kept already.
    LastAutoRefreshTime = p_.clock.Hundredths();
}
