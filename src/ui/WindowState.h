// What the main window shows, held apart from the widgets: every control's caption, tool tip,
// visibility, enabled state, highlight and place, and every menu item's caption, visibility,
// enabled state and check mark. The logic changes it; the window mirrors it on the `changed`
// signals. Controls and menu items keep the window's names and indices (eLabel(9), mFMenu(8)); a
// control's index is spelt by its name (eLabel, TitleLabel), see MainControls.h.
#pragma once

#include "ui/MainControls.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <map>

enum class Control {
    eLabel,
    eButton,
    ePic,
    ePicX,
    eText,
    eImage,
    eDropDown,
    lPlayList,
};

struct ControlKey {
    Control control;
    int index = 0;
    auto operator<=>(const ControlKey&) const = default;
};

struct ControlState {
    QString Caption;
    QString ToolTip;
    bool Visible = true;
    bool Enabled = true;
    bool Highlighted = false; // drawn in the system highlight colours
    QRect Place;              // pixels, relative to the control's container
    int Picture = 0;          // picture or icon number shown, 0 = none
    int Value = 0;            // bars: filled width of ePic(1), knob left of ePic(2) (pixels)
};

// Index that stands for a whole menu of the bar ("mF", "mC", "mP", "mO", "mT", "mH") or a whole submenu.
constexpr int WholeMenu = -1;

struct MenuKey {
    QString menu; // the menu array name: "mFMenu", "mCMenu", "mIMenu", ...
    int index = 0;
    bool operator<(const MenuKey& o) const { return menu != o.menu ? menu < o.menu : index < o.index; }
};

struct MenuItemState {
    QString Caption;
    bool Visible = true; // shown: its own rule shows it and no switch hid it
    bool Enabled = true;
    bool Checked = false;
    bool Shown = true;         // what the item's own rule says (design, DeleteFiles, autorefresh...)
    bool SwitchHidden = false; // hidden for good by kiosk mode or a command-line switch
};

class WindowState : public QObject {
    Q_OBJECT
public:
    const ControlState& Get(Control c, int index = 0) const;
    void SetCaption(Control c, int index, const QString& caption);
    void SetToolTip(Control c, int index, const QString& toolTip);
    void SetVisible(Control c, int index, bool visible);
    void SetEnabled(Control c, int index, bool enabled);
    void SetHighlighted(Control c, int index, bool highlighted);
    void SetPlace(Control c, int index, const QRect& place);
    void SetPicture(Control c, int index, int picture);
    void SetValue(Control c, int index, int value);

    const MenuItemState& Menu(const QString& menu, int index) const;
    void SetMenuCaption(const QString& menu, int index, const QString& caption);
    // The item's own visibility rule. An item that a switch hid stays hidden whatever the rule says.
    void SetMenuVisible(const QString& menu, int index, bool visible);
    // Kiosk mode and the command-line switches: hides the item for the rest of the run.
    void HideMenuBySwitch(const QString& menu, int index);
    void SetMenuEnabled(const QString& menu, int index, bool enabled);
    void SetMenuChecked(const QString& menu, int index, bool checked);
    bool MenuKnown(const QString& menu, int index) const { return menus_.count({menu, index}) != 0; }

    // Window-wide state.
    QString Caption;            // window caption
    int Icon = 200;             // window icon number
    int PanelHeight = 91;       // designed height of the lower panel ePic(0), pixels
    int MinimumClientWidth = 0; // the window is never narrower inside: the strip and analyzer fit
    int HorizontalExtent = 0;   // horizontal scroll extent of lPlayList, pixels
    bool MenuBarEnabled = true; // the six menus of the bar (SetBusy greys them)
    bool DropsAllowed = true;   // the window, the playlist and the strip labels accept dropped files

    void SetWindowCaption(const QString& caption);
    void SetWindowIcon(int icon);
    void SetPanelHeight(int height);
    void SetMinimumClientWidth(int pixels);
    void SetHorizontalExtent(int pixels);
    void SetMenuBarEnabled(bool enabled);
    void SetDropsAllowed(bool allowed);

signals:
    void controlChanged(Control control, int index);
    void menuChanged(const QString& menu, int index);
    void windowChanged();

private:
    ControlState& Edit(Control c, int index) { return controls_[{c, index}]; }
    // Menus are named by the menu table; a name it does not hold is a fault of the caller.
    MenuItemState& EditMenu(const QString& menu, int index);
    std::map<ControlKey, ControlState> controls_;
    std::map<MenuKey, MenuItemState> menus_;
};
