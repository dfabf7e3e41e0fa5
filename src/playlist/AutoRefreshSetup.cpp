/*
 * Edits a private copy of the autorefresh directories and hands it back to the player on closing.
 * Load fills Dirs and Subdirs, the edits change both in step (index i of each belongs to one
 * directory) and set Changed, and Unload stores the interval and, after an edit, the list. Load
 * comes first; Unload or Cancel then clears AutoRefreshSetupOpen, which a refused Unload leaves
 * set.
 */
#include "playlist/AutoRefreshSetup.h"

#include "base/LenientNumber.h"
#include "core/Player.h"
#include "playlist/AllowedItem.h"

#include <QDir>
#include <algorithm>

namespace {
constexpr int DefaultMinutes = 60;
} // namespace

void AutoRefreshSetup::Load() {
    const AutoRefreshDirs& dirs = p_.autoRefresh;
    p_.autoRefresh.AutoRefreshSetupOpen = true;
    Dirs = dirs.RefreshDir;
    Subdirs = dirs.RefreshSubdirs;
    Changed = false;
}

bool AutoRefreshSetup::Timed() const {
    return p_.autoRefresh.RefreshMinutes > 0;
}

QString AutoRefreshSetup::MinutesText() const {
    return QString::number(Timed() ? p_.autoRefresh.RefreshMinutes : DefaultMinutes);
}

bool AutoRefreshSetup::Unload(bool timed, const QString& minutesText) {
    if (p_.guards.Working) return false;
    AutoRefreshDirs& dirs = p_.autoRefresh;
    // Negative numbers become 0, which means no timer: "-5" gives 0, "90" gives 90. The interval
    // is stored even when the list is unchanged.
    dirs.RefreshMinutes = timed ? std::max(RoundedInt(LeadingNumber(minutesText)).value_or(0), 0) : 0;
    if (Changed) {
        // The new list has to be in place before the menu items are updated and the scan starts,
        // as both depend on it. AutoRefreshSetupOpen stays set until the scan returns, because the
        // window keeps answering while it runs.
        dirs.RefreshDir = Dirs;
        dirs.RefreshSubdirs = Subdirs;
        p_.autoRefresher.ShowAutoRefreshItems();
        p_.autoRefresher.xAutoRefreshNow({.force = true});
    }
    dirs.AutoRefreshSetupOpen = false;
    return true;
}

void AutoRefreshSetup::Cancel() {
    p_.autoRefresh.AutoRefreshSetupOpen = false;
}

bool AutoRefreshSetup::TakesMore() const {
    return static_cast<int>(Dirs.size()) < AutoRefreshDirs::MaxDirs;
}

int AutoRefreshSetup::Add(const QString& dir) {
    if (!dir.startsWith(u'/') || dir.contains(u'\n') || dir.contains(u'\r') || !TakesMore()) return -1;
    // "/music/", "/music/./" and "//music" name the directory the list keeps as "/music".
    const QString d = QDir::cleanPath(dir);
    // Every listed directory it lies in counts, not only the first: /a without its subdirectories
    // listed before /a/b with them still covers nothing, /a/b covers /a/b/c.
    for (size_t i = 0; i < Dirs.size(); ++i) {
        if (Dirs[i] == d) return -1;
        if (AutoRefreshDirs::LiesInside(d, Dirs[i]) && Subdirs[i]) return -1;
    }
    const auto at = std::upper_bound(Dirs.begin(), Dirs.end(), d, [](const QString& a, const QString& b) {
        return AutoRefreshDirs::SortsBefore(a, b);
    });
    // With /a and /c listed, /b gets row 1. The row is taken as a number before the insertion,
    // which invalidates `at`, so that Subdirs receives its flag at the same index.
    const int row = static_cast<int>(at - Dirs.begin());
    // A directory listed inside the new one would be scanned twice: the new one comes without its
    // subdirectories.
    const bool innerListed = std::any_of(Dirs.begin(), Dirs.end(), [&](const QString& listed) {
        return AutoRefreshDirs::LiesInside(listed, d);
    });
    Dirs.insert(at, d);
    Subdirs.insert(Subdirs.begin() + row, !innerListed);
    Changed = true;
    return row;
}

int AutoRefreshSetup::AddDropped(const QStringList& files) {
    int last = -1;
    for (const QString& path : files) {
        if (!TakesMore()) break;
        if (AllowedItem(path) != AdmitDirectory) continue;
        if (const int row = Add(path); row >= 0) last = row;
    }
    return last;
}

void AutoRefreshSetup::SetSubdirs(int row, bool included) {
    if (row < 0 || row >= static_cast<int>(Dirs.size()) || Subdirs[row] == included) return;
    Subdirs[row] = included;
    Changed = true;
    if (!included) return;
    const QString outer = Dirs[row];
    // Compacts both vectors in place: ticking /a in the list /a, /a/b, /c moves /c to index 1 and
    // ends with `kept` at 2. Clearing the box later does not bring /a/b back.
    size_t kept = 0;
    for (size_t i = 0; i < Dirs.size(); ++i) {
        if (AutoRefreshDirs::LiesInside(Dirs[i], outer)) continue;
        Dirs[kept] = std::move(Dirs[i]);
        Subdirs[kept] = Subdirs[i];
        ++kept;
    }
    Dirs.resize(kept);
    Subdirs.resize(kept);
}

void AutoRefreshSetup::Remove(int row) {
    if (row < 0 || row >= static_cast<int>(Dirs.size())) return;
    Dirs.erase(Dirs.begin() + row);
    Subdirs.erase(Subdirs.begin() + row);
    Changed = true;
}

void AutoRefreshSetup::RemoveAll() {
    if (Dirs.empty()) return;
    Dirs.clear();
    Subdirs.clear();
    Changed = true;
}
