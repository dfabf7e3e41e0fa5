// The menus of the main window as data: every menu with its items, the number of each caption in
// the text table, shortcut keys, check marks and visibility at design time, and which item opens
// which submenu. The window builds its menus from this table; the logic and the tests read it
// without any window.
#pragma once

#include <QString>
#include <QStringView>
#include <span>

enum MenuItemFlag : unsigned {
    MenuSeparator = 1, // a separator line ("-")
    MenuCheckedAtDesign = 2,
    MenuHiddenAtDesign = 4, // shown later by a rule (CD drives, DeleteFiles, autorefresh, tray...)
};

struct MenuItemDef {
    int index;
    int text;             // caption's number in the text table; 0 for separators and run-time captions
    const char* shortcut; // Qt's portable key text ("Ctrl+N", "Shift+Del"), or nullptr
    const char* submenu;  // item array of the submenu the item opens, or nullptr
    unsigned flags;
};

enum class MenuPlace {
    Bar,     // one of the six menus of the menu bar
    Popup,   // never in the bar: popped up by the tray icon or after a drop
    Submenu, // opened from an item of another menu
};

struct MenuDef {
    const char* name;  // the menu's name: "mF" for the File menu; a submenu is named by its item array
    const char* items; // the item array: "mFMenu"
    int text;          // caption of a bar menu; 0 for the others
    MenuPlace place;
    std::span<const MenuItemDef> itemDefs;
};

// Every menu: the six bar menus in bar order, the popups, then the submenus.
std::span<const MenuDef> MenuTable();
// The menu whose item array is `items` (or whose name is `items`), nullptr when none.
const MenuDef* FindMenu(const QString& items);
// The item `index` of the item array `items`, nullptr when the table has none (run-time items).
const MenuItemDef* FindMenuItem(const QString& items, int index);

// Where a submenu hangs: the item array and index of the item that opens it.
struct MenuParent {
    const char* items = nullptr;
    int index = -1;
};
MenuParent ParentOf(const MenuDef& submenu);
