#include "playlist/AutoRefreshDirs.h"

#include <algorithm>

void AutoRefreshDirs::Clear() {
    RefreshDir.clear();
    RefreshSubdirs.clear();
}

bool AutoRefreshDirs::LiesInside(QStringView inner, QStringView outer) {
    if (outer == u"/") return inner.size() > 1 && inner.startsWith(u'/');
    return inner.size() > outer.size() + 1 && inner.startsWith(outer) && inner[outer.size()] == u'/';
}

bool AutoRefreshDirs::SortsBefore(QStringView a, QStringView b) {
    // Surrogates (U+D800..U+DFFF) encode code points above U+FFFF: moved above U+E000..U+FFFF, UTF-16
    // units compare in code-point order.
    auto key = [](char16_t u) -> unsigned {
        if (u >= 0xD800 && u <= 0xDFFF) return u + 0x2000u;
        if (u >= 0xE000) return u - 0x800u;
        return u;
    };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned ka = key(a[i].unicode()), kb = key(b[i].unicode());
        if (ka != kb) return ka < kb;
    }
    return a.size() < b.size();
}

void AutoRefreshDirs::MergeFromFile(const QString& dir, bool subdirs) {
    // The list is sorted and keeps its invariants, so instead of comparing the new directory with
    // every listed one, its ancestors and itself are looked up, and the directories inside it form
    // one run of the list.
    auto lowerBound = [&](QStringView key) {
        return std::lower_bound(RefreshDir.begin(), RefreshDir.end(), key,
                                [](const QString& listed, QStringView k) { return SortsBefore(listed, k); });
    };
    auto find = [&](QStringView key) -> qsizetype {
        const auto at = lowerBound(key);
        return at != RefreshDir.end() && *at == key ? at - RefreshDir.begin() : -1;
    };
    auto erase = [&](qsizetype from, qsizetype to) {
        RefreshDir.erase(RefreshDir.begin() + from, RefreshDir.begin() + to);
        RefreshSubdirs.erase(RefreshSubdirs.begin() + from, RefreshSubdirs.begin() + to);
    };

    // Covered by a listed ancestor whose subdirectories are included: nothing to add.
    for (qsizetype slash = dir.lastIndexOf(u'/'); slash >= 0; slash = dir.lastIndexOf(u'/', slash - 1)) {
        const QStringView ancestor = slash == 0 ? QStringView(u"/") : QStringView(dir).left(slash);
        if (ancestor != dir) {
            const qsizetype i = find(ancestor);
            if (i >= 0 && RefreshSubdirs[i]) return;
        }
        if (slash == 0) break;
    }
    // Listed already: the new line adds something only when it brings the subdirectories.
    if (const qsizetype same = find(dir); same >= 0) {
        if (RefreshSubdirs[same] || !subdirs) return;
        erase(same, same + 1);
    }
    // With its subdirectories the new directory covers every listed directory inside it.
    if (subdirs) {
        const QString prefix = dir == u"/" ? dir : dir + u'/';
        const auto first = lowerBound(prefix);
        auto last = first;
        while (last != RefreshDir.end() && LiesInside(*last, dir))
            ++last;
        erase(first - RefreshDir.begin(), last - RefreshDir.begin());
    }
    const auto at =
        std::upper_bound(RefreshDir.begin(), RefreshDir.end(), dir,
                         [](const QString& d, const QString& listed) { return SortsBefore(d, listed); });
    const auto index = at - RefreshDir.begin();
    RefreshDir.insert(at, dir);
    RefreshSubdirs.insert(RefreshSubdirs.begin() + index, subdirs);
}
