/*
 * Holds the menus as constant tables and the searches over them. Each item list is a plain array,
 * and the Menus array ties it to a menu name, a caption number and a place. An item opens a
 * submenu by naming that submenu's item array, so the link is a text that ParentOf follows
 * backwards. Nothing here changes at run time: captions, marks and visibility that differ from the
 * design are kept elsewhere. The index of an item is also the number its click handler in
 * MenuCommands receives.
 */
#include "ui/MenuTable.h"

namespace {

// Short forms of the flags that keep the rows below narrow. They are single bits and can be
// joined, as in Sep | Hid for a separator that starts hidden.
constexpr unsigned Sep = MenuSeparator;
constexpr unsigned Chk = MenuCheckedAtDesign;
constexpr unsigned Hid = MenuHiddenAtDesign;

// File
constexpr MenuItemDef FileItems[] = {
    {0, 201, "Shift+Ins", nullptr, 0},   {1, 202, "Ctrl+Ins", nullptr, 0}, {2, 203, nullptr, nullptr, 0},
    {3, 204, nullptr, nullptr, Hid},     // one CD drive
    {4, 204, nullptr, "mCDMenu", Hid},   // several CD drives
    {5, 0, nullptr, nullptr, Sep | Hid}, // shown once the drives are known
    {6, 206, "Ctrl+N", nullptr, 0},      {7, 207, "Ctrl+L", nullptr, 0},   {8, 208, nullptr, "mFPLoad", 0},
    {9, 209, "Ctrl+D", nullptr, 0},      {10, 210, "Ctrl+S", nullptr, 0},  {11, 211, "Ctrl+A", nullptr, 0},
    {12, 0, nullptr, nullptr, Sep},      {13, 212, "Ctrl+C", nullptr, 0},  {14, 0, nullptr, nullptr, Sep},
    {15, 213, "Ctrl+Q", nullptr, 0},
};
// Opened by item 4 of the File menu. Only the entry for the first drive has a row, so FindMenuItem
// returns nullptr for the indexes of further drives.
constexpr MenuItemDef CdItems[] = {
    {0, 205, nullptr, nullptr, Hid}, // "CD Drive $" per drive; more items at run time
};
// Opened by item 8 of the File menu. Playlists listed below the separator have no rows here, so
// FindMenuItem finds nothing from index 2 on.
constexpr MenuItemDef LoadPlaylistItems[] = {
    {0, 55, nullptr, nullptr, 0},
    {1, 0, nullptr, nullptr, Sep | Hid}, // shown while playlists are listed below it
};

// Playcontrol
constexpr MenuItemDef PlaycontrolItems[] = {
    {0, 221, nullptr, nullptr, 0},   {1, 222, nullptr, nullptr, 0},     {2, 223, nullptr, nullptr, 0},
    {3, 224, nullptr, nullptr, 0},   {4, 226, nullptr, nullptr, 0},     {5, 227, nullptr, nullptr, 0},
    {6, 0, nullptr, nullptr, Sep},   {7, 228, nullptr, nullptr, 0},     {8, 229, nullptr, nullptr, Chk},
    {9, 230, nullptr, nullptr, 0},   {10, 0, nullptr, nullptr, Sep},    {11, 231, nullptr, nullptr, 0},
    {12, 232, nullptr, nullptr, 0},  {13, 233, nullptr, "mCVolume", 0}, {14, 0, nullptr, nullptr, Sep},
    {15, 234, nullptr, "mUMenu", 0}, {16, 235, nullptr, nullptr, 0},
};
// Opened by item 13 of Playcontrol. Items 0 and 1 stand apart above the separator; of the eleven
// items 3 to 13 the first is checked by design, just as in the tray's list of eleven.
constexpr MenuItemDef VolumeItems[] = {
    {0, 236, nullptr, nullptr, 0},   {1, 237, nullptr, nullptr, 0},  {2, 0, nullptr, nullptr, Sep},
    {3, 239, nullptr, nullptr, Chk}, {4, 240, nullptr, nullptr, 0},  {5, 241, nullptr, nullptr, 0},
    {6, 242, nullptr, nullptr, 0},   {7, 243, nullptr, nullptr, 0},  {8, 244, nullptr, nullptr, 0},
    {9, 245, nullptr, nullptr, 0},   {10, 246, nullptr, nullptr, 0}, {11, 247, nullptr, nullptr, 0},
    {12, 248, nullptr, nullptr, 0},  {13, 249, nullptr, nullptr, 0},
};
// Opened by item 15 of Playcontrol. The tray menu also calls this menu's handler with the fixed
// positions 0, 1 and 5, so these rows cannot move without a change in mIMenu_Click.
constexpr MenuItemDef CurrentSongItems[] = {
    {0, 215, nullptr, nullptr, 0},       {1, 216, nullptr, nullptr, 0},
    {2, 0, nullptr, nullptr, Sep | Hid}, // shown with DeleteFiles
    {3, 217, nullptr, nullptr, Hid},     // shown with DeleteFiles
    {4, 0, nullptr, nullptr, Sep},       {5, 218, nullptr, nullptr, 0},
};

// Playlist
constexpr MenuItemDef PlaylistItems[] = {
    {0, 251, nullptr, nullptr, 0},        {1, 252, nullptr, nullptr, 0},   {2, 253, nullptr, nullptr, 0},
    {3, 0, nullptr, nullptr, Sep},        {4, 254, nullptr, nullptr, 0},   {5, 256, "Ctrl+F", nullptr, 0},
    {6, 257, "F3", nullptr, 0},           {7, 258, nullptr, nullptr, 0},   {8, 259, "Ctrl+G", nullptr, 0},
    {9, 0, nullptr, nullptr, Sep},        {10, 260, "Ctrl+I", nullptr, 0}, {11, 261, "Del", nullptr, 0},
    {12, 262, "Ctrl+R", nullptr, 0},      {13, 263, "Ctrl+E", nullptr, 0}, {14, 264, "Ctrl+P", nullptr, 0},
    {15, 0, nullptr, nullptr, Sep},       {16, 265, nullptr, nullptr, 0},  {17, 266, nullptr, nullptr, 0},
    {18, 0, nullptr, nullptr, Sep | Hid}, // shown with DeleteFiles
    {19, 267, "Shift+Del", nullptr, Hid}, // shown with DeleteFiles
    {20, 0, nullptr, nullptr, Sep},       {21, 268, "Ctrl+X", nullptr, 0}, {22, 0, nullptr, nullptr, Sep},
    {23, 269, nullptr, nullptr, Chk},
};

// Options
constexpr MenuItemDef OptionsItems[] = {
    {0, 271, nullptr, nullptr, Chk}, {1, 272, "F9", nullptr, Chk},    {2, 273, "F11", nullptr, Chk},
    {3, 0, nullptr, nullptr, Sep},   {4, 274, nullptr, nullptr, Chk}, {5, 275, nullptr, nullptr, 0},
    {6, 276, nullptr, nullptr, 0},   {7, 277, nullptr, nullptr, Chk}, {8, 278, nullptr, nullptr, 0},
    {9, 279, nullptr, nullptr, 0},   {10, 0, nullptr, nullptr, Sep},  {11, 280, nullptr, "mOLoadPSet", 0},
    {12, 281, nullptr, nullptr, 0},  {13, 0, nullptr, nullptr, Sep},  {14, 282, "Shift+F12", nullptr, 0},
    {15, 283, "F12", nullptr, 0},
};
// Opened by item 11 of Options. The slot of a preset is its item index less 4, so item 4 loads
// slot 0 and item 13 loads slot 9. Rows added above the slots would shift this, and
// mOLoadPSet_Click would have to follow.
constexpr MenuItemDef PresetItems[] = {
    {0, 80, nullptr, nullptr, 0},
    {1, 0, nullptr, nullptr, Sep},
    {2, 81, nullptr, nullptr, 0},
    {3, 0, nullptr, nullptr, Sep},
    // One item per preset slot 0..9; the preset list captions and shows them.
    {4, 0, nullptr, nullptr, Hid},
    {5, 0, nullptr, nullptr, Hid},
    {6, 0, nullptr, nullptr, Hid},
    {7, 0, nullptr, nullptr, Hid},
    {8, 0, nullptr, nullptr, Hid},
    {9, 0, nullptr, nullptr, Hid},
    {10, 0, nullptr, nullptr, Hid},
    {11, 0, nullptr, nullptr, Hid},
    {12, 0, nullptr, nullptr, Hid},
    {13, 0, nullptr, nullptr, Hid},
};

// Tools
constexpr MenuItemDef ToolsItems[] = {
    {0, 291, "F5", nullptr, Hid}, // the three autorefresh items: shown while directories exist
    {1, 292, "Shift+F5", nullptr, Hid}, {2, 293, "Ctrl+F5", nullptr, Hid}, {3, 294, "F6", nullptr, 0},
    {4, 0, nullptr, nullptr, Sep},      {5, 295, "F2", nullptr, 0},        {6, 0, nullptr, nullptr, Sep},
    {7, 296, "F4", nullptr, 0},         {8, 0, nullptr, nullptr, Sep},     {9, 297, "F7", nullptr, 0},
};

// Info
constexpr MenuItemDef InfoItems[] = {
    {0, 301, "F1", nullptr, 0},
    {1, 0, nullptr, nullptr, Sep},
    {2, 302, nullptr, nullptr, 0},
};

// Tray menu
constexpr MenuItemDef TrayItems[] = {
    {0, 310, nullptr, nullptr, Hid}, // "Show player" and its separator: while in the tray
    {1, 0, nullptr, nullptr, Sep | Hid}, {2, 311, nullptr, nullptr, 0},
    {3, 312, nullptr, nullptr, 0},       {4, 313, nullptr, nullptr, 0},
    {5, 314, nullptr, nullptr, 0},       {6, 316, nullptr, nullptr, 0},
    {7, 317, nullptr, nullptr, 0},       {8, 0, nullptr, nullptr, Sep},
    {9, 318, nullptr, "mIVolume", 0},    {10, 0, nullptr, nullptr, Sep},
    {11, 330, nullptr, nullptr, 0},      {12, 331, nullptr, nullptr, Chk},
    {13, 332, nullptr, nullptr, 0},      {14, 337, nullptr, "mIOptions", 0},
    {15, 350, nullptr, nullptr, Hid}, // shown while autorefresh directories exist
    {16, 0, nullptr, nullptr, Sep},      {17, 351, nullptr, nullptr, 0},
    {18, 352, nullptr, nullptr, 0},      {19, 0, nullptr, nullptr, Sep},
    {20, 353, nullptr, nullptr, 0},      {21, 354, nullptr, nullptr, Hid}, // shown with DeleteFiles
    {22, 0, nullptr, nullptr, Sep},      {23, 355, nullptr, nullptr, 0},
    {24, 0, nullptr, nullptr, Sep},      {25, 356, nullptr, nullptr, 0},
    {26, 0, nullptr, nullptr, Sep},      {27, 357, nullptr, nullptr, 0},
};
// Opened by item 9 of the tray menu. Its positions start at 0 without the leading items of
// VolumeItems, and they go to a handler of their own, so the two lists cannot share numbers.
constexpr MenuItemDef TrayVolumeItems[] = {
    {0, 319, nullptr, nullptr, Chk}, {1, 320, nullptr, nullptr, 0},  {2, 321, nullptr, nullptr, 0},
    {3, 322, nullptr, nullptr, 0},   {4, 323, nullptr, nullptr, 0},  {5, 324, nullptr, nullptr, 0},
    {6, 325, nullptr, nullptr, 0},   {7, 326, nullptr, nullptr, 0},  {8, 327, nullptr, nullptr, 0},
    {9, 328, nullptr, nullptr, 0},   {10, 329, nullptr, nullptr, 0},
};
// Opened by item 14 of the tray menu. It offers a part of the Options menu under other positions,
// which mIOptions_Click translates through an array with one element per row here. A row added,
// removed or moved needs the same change in that array.
constexpr MenuItemDef TrayOptionsItems[] = {
    {0, 339, nullptr, nullptr, Chk}, {1, 0, nullptr, nullptr, Sep},   {2, 340, nullptr, nullptr, 0},
    {3, 341, nullptr, nullptr, 0},   {4, 342, nullptr, nullptr, Chk}, {5, 343, nullptr, nullptr, 0},
    {6, 344, nullptr, nullptr, 0},   {7, 0, nullptr, nullptr, Sep},   {8, 345, nullptr, nullptr, 0},
};

// Mini menu
constexpr MenuItemDef MiniItems[] = {
    {0, 311, nullptr, nullptr, 0},       {1, 312, nullptr, nullptr, 0},
    {2, 313, nullptr, nullptr, 0},       {3, 314, nullptr, nullptr, 0},
    {4, 316, nullptr, nullptr, 0},       {5, 317, nullptr, nullptr, 0},
    {6, 0, nullptr, nullptr, Sep},       {7, 333, nullptr, "mMRepeat", 0},
    {8, 0, nullptr, nullptr, Sep | Hid}, // "Show player" and its separator: while in the tray
    {9, 310, nullptr, nullptr, Hid},     {10, 0, nullptr, nullptr, Sep},
    {11, 357, nullptr, nullptr, 0},
};
// Opened by item 7 of the mini menu. The index is the repeat mode itself, and mode 1 is the one
// checked by design, as it is in the Playcontrol and tray menus.
constexpr MenuItemDef MiniRepeatItems[] = {
    {0, 334, nullptr, nullptr, 0},
    {1, 335, nullptr, nullptr, Chk},
    {2, 336, nullptr, nullptr, 0},
};

// Drop menu
constexpr MenuItemDef DropItems[] = {
    {0, 360, nullptr, nullptr, 0}, {1, 361, nullptr, nullptr, 0}, {2, 0, nullptr, nullptr, Sep},
    {3, 362, nullptr, nullptr, 0}, {4, 363, nullptr, nullptr, 0}, {5, 0, nullptr, nullptr, Sep},
    {6, 364, nullptr, nullptr, 0},
};

// The bar menus come first, in the order they have in the bar. A submenu's name equals its item
// array, and each submenu named by an item above needs a row here, or FindMenu returns nullptr for
// it and its items count as unreachable. The popups have no caption number, so their text is 0.
constexpr MenuDef Menus[] = {
    {"mF", "mFMenu", 200, MenuPlace::Bar, FileItems},
    {"mC", "mCMenu", 220, MenuPlace::Bar, PlaycontrolItems},
    {"mP", "mPMenu", 250, MenuPlace::Bar, PlaylistItems},
    {"mO", "mOMenu", 270, MenuPlace::Bar, OptionsItems},
    {"mT", "mTMenu", 290, MenuPlace::Bar, ToolsItems},
    {"mH", "mHm", 300, MenuPlace::Bar, InfoItems},
    {"mI", "mIMenu", 0, MenuPlace::Popup, TrayItems},
    {"mM", "mMMenu", 0, MenuPlace::Popup, MiniItems},
    {"mPP", "mPPMenu", 0, MenuPlace::Popup, DropItems},
    {"mCDMenu", "mCDMenu", 0, MenuPlace::Submenu, CdItems},
    {"mFPLoad", "mFPLoad", 0, MenuPlace::Submenu, LoadPlaylistItems},
    {"mCVolume", "mCVolume", 0, MenuPlace::Submenu, VolumeItems},
    {"mUMenu", "mUMenu", 0, MenuPlace::Submenu, CurrentSongItems},
    {"mOLoadPSet", "mOLoadPSet", 0, MenuPlace::Submenu, PresetItems},
    {"mIVolume", "mIVolume", 0, MenuPlace::Submenu, TrayVolumeItems},
    {"mIOptions", "mIOptions", 0, MenuPlace::Submenu, TrayOptionsItems},
    {"mMRepeat", "mMRepeat", 0, MenuPlace::Submenu, MiniRepeatItems},
};

} // namespace

// The span points at constant data that lives as long as the program, so callers may keep it and
// pointers into it.
std::span<const MenuDef> MenuTable() {
    return Menus;
}

// Takes either key: "mF" and "mFMenu" both give the File menu. Upper and lower case count.
const MenuDef* FindMenu(const QString& items) {
    for (const MenuDef& m : Menus)
        if (items == QLatin1String(m.items) || items == QLatin1String(m.name)) return &m;
    return nullptr;
}

const MenuItemDef* FindMenuItem(const QString& items, int index) {
    const MenuDef* m = FindMenu(items);
    if (!m) return nullptr;
    // Compares the index field instead of using it as an array position, so an index that is
    // negative or too large simply finds nothing.
    for (const MenuItemDef& item : m->itemDefs)
        if (item.index == index) return &item;
    return nullptr;
}

// Searches the items of every menu for the one that opens this submenu; for mCVolume it returns
// mCMenu and 13. The names are compared as texts, because equal string literals need not share an
// address. Items without a submenu hold nullptr and are skipped.
MenuParent ParentOf(const MenuDef& submenu) {
    for (const MenuDef& m : Menus)
        for (const MenuItemDef& item : m.itemDefs)
            if (item.submenu && QLatin1String(item.submenu) == QLatin1String(submenu.items))
                return {m.items, item.index};
    // Bar menus and popups are opened by no item, so they get the empty parent: a null item array
    // and index -1.
    return {};
}
