/*
 * Stores what the window shows and signals each real change. The setters find or create an entry,
 * compare, store and only then emit, so a repeated value is silent and a directly connected slot
 * reads the new value. Reading an entry that was never written gives a shared default and adds
 * nothing to the maps. Menu visibility is worked out from two sources, the item's own rule and the
 * switches.
 */
#include "ui/WindowState.h"

#include "ui/MenuTable.h"

namespace {
const ControlState DefaultControl{};
const MenuItemState DefaultMenuItem{};
} // namespace

// The reference may be to the shared default, so one taken before the first write to a control
// does not follow later changes; call Get again after a signal.
const ControlState& WindowState::Get(Control c, int index) const {
    auto it = controls_.find({c, index});
    return it == controls_.end() ? DefaultControl : it->second;
}

// A new entry starts with the defaults of ControlState, and the comparison is made against those:
// SetEnabled(c, i, true) on an untouched control creates the entry but emits nothing, while false
// emits controlChanged.
#define VELLORIA_CONTROL_SETTER(Name, Field, Type)                                                           \
    void WindowState::Name(Control c, int index, Type value) {                                               \
        ControlState& s = Edit(c, index);                                                                    \
        if (s.Field == value) return;                                                                        \
        s.Field = value;                                                                                     \
        emit controlChanged(c, index);                                                                       \
    }
VELLORIA_CONTROL_SETTER(SetCaption, Caption, const QString&)
VELLORIA_CONTROL_SETTER(SetToolTip, ToolTip, const QString&)
VELLORIA_CONTROL_SETTER(SetVisible, Visible, bool)
VELLORIA_CONTROL_SETTER(SetEnabled, Enabled, bool)
VELLORIA_CONTROL_SETTER(SetHighlighted, Highlighted, bool)
VELLORIA_CONTROL_SETTER(SetPlace, Place, const QRect&)
VELLORIA_CONTROL_SETTER(SetPicture, Picture, int)
VELLORIA_CONTROL_SETTER(SetValue, Value, int)
#undef VELLORIA_CONTROL_SETTER

MenuItemState& WindowState::EditMenu(const QString& menu, int index) {
    Q_ASSERT_X(FindMenu(menu), "WindowState", qPrintable(QStringLiteral("unknown menu ") + menu));
    // Adds the item if it is new, so MenuKnown turns true after any menu setter call for it, even
    // one that changes no value.
    return menus_[{menu, index}];
}

const MenuItemState& WindowState::Menu(const QString& menu, int index) const {
    Q_ASSERT_X(FindMenu(menu), "WindowState", qPrintable(QStringLiteral("unknown menu ") + menu));
    // Uses find rather than the index operator, so that asking for an item does not make it known.
    auto it = menus_.find({menu, index});
    return it == menus_.end() ? DefaultMenuItem : it->second;
}

// Same pattern as the control setters. Visibility has no macro setter because it also depends on
// SwitchHidden.
#define VELLORIA_MENU_SETTER(Name, Field, Type)                                                              \
    void WindowState::Name(const QString& menu, int index, Type value) {                                     \
        MenuItemState& s = EditMenu(menu, index);                                                            \
        if (s.Field == value) return;                                                                        \
        s.Field = value;                                                                                     \
        emit menuChanged(menu, index);                                                                       \
    }
VELLORIA_MENU_SETTER(SetMenuCaption, Caption, const QString&)
VELLORIA_MENU_SETTER(SetMenuEnabled, Enabled, bool)
VELLORIA_MENU_SETTER(SetMenuChecked, Checked, bool)
#undef VELLORIA_MENU_SETTER

void WindowState::SetMenuVisible(const QString& menu, int index, bool visible) {
    MenuItemState& s = EditMenu(menu, index);
    // The rule's answer is recorded even when a switch overrides it. With SwitchHidden set and
    // `visible` true, Shown becomes true, `effective` is false, and an item already hidden causes
    // no signal.
    s.Shown = visible;
    const bool effective = visible && !s.SwitchHidden;
    if (s.Visible == effective) return;
    s.Visible = effective;
    emit menuChanged(menu, index);
}

void WindowState::HideMenuBySwitch(const QString& menu, int index) {
    MenuItemState& s = EditMenu(menu, index);
    // Set before the early return: an item that its own rule hides at the moment must still stay
    // hidden when SetMenuVisible later passes true. Nothing in this class sets the flag back.
    s.SwitchHidden = true;
    if (!s.Visible) return;
    s.Visible = false;
    emit menuChanged(menu, index);
}

// The signal does not say which field changed, so a receiver has to look at all the window-wide
// fields it mirrors.
#define VELLORIA_WINDOW_SETTER(Name, Field, Type)                                                            \
    void WindowState::Name(Type value) {                                                                     \
        if (Field == value) return;                                                                          \
        Field = value;                                                                                       \
        emit windowChanged();                                                                                \
    }
VELLORIA_WINDOW_SETTER(SetWindowCaption, Caption, const QString&)
VELLORIA_WINDOW_SETTER(SetWindowIcon, Icon, int)
VELLORIA_WINDOW_SETTER(SetPanelHeight, PanelHeight, int)
VELLORIA_WINDOW_SETTER(SetMinimumClientWidth, MinimumClientWidth, int)
VELLORIA_WINDOW_SETTER(SetHorizontalExtent, HorizontalExtent, int)
VELLORIA_WINDOW_SETTER(SetMenuBarEnabled, MenuBarEnabled, bool)
VELLORIA_WINDOW_SETTER(SetDropsAllowed, DropsAllowed, bool)
#undef VELLORIA_WINDOW_SETTER
