/*
 * Writes the designed menus into the window's state and answers whether an item can be reached
 * there. SetDesignState goes through the whole table first and then sets the marks of the
 * settings, which must come last because the table pass would overwrite them with the design's.
 */
#include "ui/Menus.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "settings/SettingMarks.h"
#include "ui/MenuTable.h"

void Menus::SetDesignState() {
    WindowState& w = p_.window;
    for (const MenuDef& menu : MenuTable()) {
        const QString items = QLatin1String(menu.items);
        // A submenu has no caption or visibility of its own; the item that opens it carries both.
        // Popups have no caption number and get their name.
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
    // The marks of the settings as they are before any file is read.
    SettingMarks::ShowFading(p_);
    SettingMarks::ShowSpectrumMark(p_, p_.settings.ShowSpectrum || p_.startup.SpectrumAtStart);
    SettingMarks::ShowFileInfosMark(p_);
    SettingMarks::ShowFollowSong(p_);
    SettingMarks::ShowRemoveMissingSongs(p_);
    SettingMarks::ShowRemovePlayedSongs(p_);
    SettingMarks::ShowEndSongMode(p_);
    SettingMarks::ShowSongTitles(p_);
    p_.songControl.ApplyRepeatMode();
}

bool Menus::Reachable(const QString& items, int index) const {
    const WindowState& w = p_.window;
    const MenuItemState& item = w.Menu(items, index);
    if (!item.Visible || !item.Enabled || item.Caption == QLatin1String("-")) return false;
    const MenuDef* menu = FindMenu(items);
    if (!menu) return false;
    // Climbs one level per call: an item of mCVolume depends on item 13 of mCMenu, then on the
    // whole menu mC and the bar. Popups skip the bar test.
    if (menu->place == MenuPlace::Submenu) {
        const MenuParent parent = ParentOf(*menu);
        return parent.items && Reachable(QLatin1String(parent.items), parent.index);
    }
    const MenuItemState& whole = w.Menu(QLatin1String(menu->name), WholeMenu);
    if (!whole.Visible || !whole.Enabled) return false;
    return menu->place != MenuPlace::Bar || w.MenuBarEnabled;
}
