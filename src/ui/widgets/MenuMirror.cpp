/*
 * Creates the menus and their actions from the menu table, then copies captions, visibility and
 * check marks from WindowState. Signals from the state lead to Mirror and MirrorBar, while a
 * chosen item goes to the choose_ handler and is mirrored again afterwards. Menus are stored by
 * item array, with a second map that leads from a menu's name to that array.
 */
#include "ui/widgets/MenuMirror.h"

#include "ui/MenuTable.h"

#include <QAction>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

MenuMirror::MenuMirror(WindowState& state, QMenuBar* bar, QWidget* window, ChooseHandler choose)
    : QObject(window), state_(state), bar_(bar), choose_(std::move(choose)) {
    // First every menu, so that items can open submenus defined further down the table.
    for (const MenuDef& def : MenuTable()) {
        const QString items = QLatin1String(def.items);
        auto* menu = new QMenu(window);
        menu->setObjectName(items);
        menus_[items] = menu;
        itemsOfName_[QLatin1String(def.name)] = items;
        if (def.place == MenuPlace::Bar) bar_->addMenu(menu);
    }
    for (const MenuDef& def : MenuTable()) {
        const QString items = QLatin1String(def.items);
        for (const MenuItemDef& item : def.itemDefs) {
            QAction* action = ItemAction(items, item.index);
            // at() throws if the table names a submenu that it does not define.
            if (item.submenu) action->setMenu(menus_.at(QLatin1String(item.submenu)));
            if (item.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(item.shortcut), QKeySequence::PortableText));
        }
    }
    connect(&state_, &WindowState::menuChanged, this, &MenuMirror::Mirror);
    connect(&state_, &WindowState::windowChanged, this, &MenuMirror::MirrorBar);
    MirrorAll();
}

// Tries the argument as a menu name first and otherwise takes it for an item array; null if
// neither is known.
QMenu* MenuMirror::Menu(const QString& name) const {
    auto byName = itemsOfName_.find(name);
    const QString items = byName != itemsOfName_.end() ? byName->second : name;
    auto it = menus_.find(items);
    return it == menus_.end() ? nullptr : it->second;
}

QAction* MenuMirror::Action(const QString& items, int index) const {
    auto menu = items_.find(items);
    if (menu == items_.end()) return nullptr;
    auto it = menu->second.find(index);
    return it == menu->second.end() ? nullptr : it->second;
}

// Returns the existing action or creates it in its place; null if the menu is unknown.
QAction* MenuMirror::ItemAction(const QString& items, int index) {
    if (QAction* existing = Action(items, index)) return existing;
    QMenu* menu = Menu(items);
    if (!menu) return nullptr;
    auto& actions = items_[items];
    auto* action = new QAction(menu);
    action->setObjectName(QStringLiteral("%1(%2)").arg(items).arg(index));
    // Items keep their index order; run-time items (CD drives, playlists) come after the others.
    auto after = actions.upper_bound(index);
    // With items 1, 2 and 5 present, a new 3 goes before 5. A new 9 finds no successor, and a null
    // position appends it.
    menu->insertAction(after == actions.end() ? nullptr : after->second, action);
    actions[index] = action;
    connect(action, &QAction::triggered, this, [this, items, index] {
        choose_(items, index);
        Mirror(items, index); // the logic decides the check mark, not the click
    });
    return action;
}

void MenuMirror::Mirror(const QString& items, int index) {
    // A change to a whole menu refreshes the entire bar, whichever menu was named.
    if (index == WholeMenu) {
        MirrorBar();
        return;
    }
    // An index seen for the first time gets its action here, which is how run-time items appear.
    QAction* action = ItemAction(items, index);
    if (!action) return;
    const MenuItemState& s = state_.Menu(items, index);
    const bool separator = s.Caption == QLatin1String("-");
    action->setSeparator(separator);
    if (!separator) action->setText(s.Caption);
    action->setVisible(s.Visible);
    action->setEnabled(s.Enabled);
    // An item is checkable only while checked, so unchecked items show no empty box.
    action->setCheckable(s.Checked);
    action->setChecked(s.Checked);
}

void MenuMirror::MirrorBar() {
    for (const MenuDef& def : MenuTable()) {
        if (def.place != MenuPlace::Bar) continue;
        QMenu* menu = menus_.at(QLatin1String(def.items));
        // The bar's state is kept under the menu's name, not under its item array.
        const MenuItemState& whole = state_.Menu(QLatin1String(def.name), WholeMenu);
        menu->setTitle(whole.Caption);
        menu->menuAction()->setVisible(whole.Visible);
        menu->menuAction()->setEnabled(whole.Enabled && state_.MenuBarEnabled);
    }
}

void MenuMirror::MirrorAll() {
    // These actions all exist already, so Mirror adds nothing to items_ while the loops walk
    // through it.
    for (auto& [items, actions] : items_)
        for (auto& [index, action] : actions)
            Mirror(items, index);
    MirrorBar();
}

void MenuMirror::Popup(const QString& name, int defaultItem) {
    QMenu* menu = Menu(name);
    if (!menu) return;
    const auto byName = itemsOfName_.find(name);
    const QString items = byName != itemsOfName_.end() ? byName->second : name;
    // defaultItem is the item's own index, not its position in the menu; an unknown one leaves no
    // default.
    menu->setDefaultAction(defaultItem >= 0 ? Action(items, defaultItem) : nullptr);
    menu->popup(QCursor::pos());
}
