#include "playlist/AutoRefresh.h"

#include "core/Player.h"

void AutoRefresh::xAutoRefreshNow(bool, bool, bool) {}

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
