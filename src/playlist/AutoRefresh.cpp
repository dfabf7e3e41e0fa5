#include "playlist/AutoRefresh.h"

#include "core/Player.h"

void AutoRefresh::xAutoRefreshNow(AutoRefreshOptions) {
    // The scan itself comes with the autorefresh window; a run over listed directories ends by
    // noting its time, which the playback clock's periodic refresh counts from.
    if (p_.autoRefresh.RefreshDirCount() > 0) LastAutoRefreshTime = p_.clock.Hundredths();
}

void AutoRefresh::ShowAutoRefreshItems() {
    const Switches& s = p_.switches;
    const bool listed = p_.autoRefresh.RefreshDirCount() > 0;
    const bool toolsAllowed = !s.Has("/NOAUTOREFRESH");
    for (int i = 0; i <= 2; ++i)
        p_.window.SetMenuVisible(QStringLiteral("mTMenu"), i, listed && toolsAllowed);
    p_.window.SetMenuVisible(QStringLiteral("mIMenu"), 15, listed);
    if (s.Has("/NOAUTOSETUP"))
        p_.window.SetMenuVisible(QStringLiteral("mTMenu"), 4, !s.Locked && toolsAllowed && listed);
}
