#include "ui/Menus.h"

#include "core/Player.h"
#include "core/TextTable.h"
#include "ui/MenuTable.h"

namespace {
const QString Options = QStringLiteral("mOMenu");
const QString TrayOptions = QStringLiteral("mIOptions");

// The tray options item that mirrors an Options item (-1: none).
int TrayTwin(int optionsIndex) {
    switch (optionsIndex) {
    case 0:
        return 0;
    case 5:
        return 2;
    case 6:
        return 3;
    case 7:
        return 4;
    case 8:
        return 5;
    case 9:
        return 6;
    default:
        return -1;
    }
}
} // namespace

void Menus::SetDesignState() {
    WindowState& w = p_.window;
    for (const MenuDef& menu : MenuTable()) {
        const QString items = QLatin1String(menu.items);
        if (menu.place != MenuPlace::Submenu) {
            const QString name = QLatin1String(menu.name);
            w.SetMenuCaption(name, WholeMenu, menu.text ? Text(menu.text) : name);
            w.SetMenuVisible(name, WholeMenu, true);
        }
        for (const MenuItemDef& item : menu.itemDefs) {
            w.SetMenuCaption(items, item.index,
                             (item.flags & MenuSeparator) ? QStringLiteral("-")
                             : item.text                  ? Text(item.text)
                                                          : QString());
            w.SetMenuChecked(items, item.index, (item.flags & MenuCheckedAtDesign) != 0);
            w.SetMenuVisible(items, item.index, (item.flags & MenuHiddenAtDesign) == 0);
        }
    }
    ShowOptionChecks();
}

void Menus::ShowOptionChecks() {
    const Settings& st = p_.settings;
    SetOptionChecked(0, st.Fading);
    p_.window.SetMenuChecked(Options, 1, st.ShowSpectrum || p_.startup.SpectrumAtStart);
    p_.window.SetMenuChecked(Options, 2, st.GetFileInfos);
    p_.window.SetMenuChecked(Options, 4, st.FollowSong);
    SetOptionChecked(5, st.RemoveMissingSongs);
    SetOptionChecked(6, st.RemovePlayedSongs);
    ShowEndSongMode();
}

void Menus::SetOptionChecked(int optionsIndex, bool checked) {
    p_.window.SetMenuChecked(Options, optionsIndex, checked);
    const int twin = TrayTwin(optionsIndex);
    if (twin >= 0) p_.window.SetMenuChecked(TrayOptions, twin, checked);
}

void Menus::ShowEndSongMode() {
    for (int mode = 1; mode <= 3; ++mode)
        SetOptionChecked(mode + 6, p_.settings.EndSongMode == mode);
}

void Menus::ShowDeleteItems() {
    WindowState& w = p_.window;
    const bool on = p_.settings.DeleteFiles;
    w.SetMenuVisible(QStringLiteral("mUMenu"), 2, on);
    w.SetMenuVisible(QStringLiteral("mUMenu"), 3, on);
    w.SetMenuVisible(QStringLiteral("mPMenu"), 18, on);
    w.SetMenuVisible(QStringLiteral("mPMenu"), 19, on);
    w.SetMenuVisible(QStringLiteral("mIMenu"), 21, on);
}

void Menus::ShowAutoRefreshItems() {
    WindowState& w = p_.window;
    const bool any = p_.AutoRefreshDirCount() > 0;
    for (int i = 0; i <= 2; ++i)
        w.SetMenuVisible(QStringLiteral("mTMenu"), i, any);
    w.SetMenuVisible(QStringLiteral("mIMenu"), 15, any);
    // Without the setup item the separator only stands below the autorefresh items.
    if (p_.switches.Has("/NOAUTOSETUP")) w.SetMenuVisible(QStringLiteral("mTMenu"), 4, any);
}

bool Menus::Reachable(const QString& items, int index) const {
    const WindowState& w = p_.window;
    const MenuItemState& item = w.Menu(items, index);
    if (!item.Visible || !item.Enabled || item.Caption == QLatin1String("-")) return false;
    const MenuDef* menu = FindMenu(items);
    if (!menu) return false;
    if (menu->place == MenuPlace::Submenu) {
        const MenuParent parent = ParentOf(*menu);
        return parent.items && Reachable(QLatin1String(parent.items), parent.index);
    }
    const MenuItemState& whole = w.Menu(QLatin1String(menu->name), WholeMenu);
    if (!whole.Visible || !whole.Enabled) return false;
    return menu->place != MenuPlace::Bar || w.MenuBarEnabled;
}
