// The menus of the main window built from the menu table and kept in step with WindowState: the
// six menus of the bar, the popups and their submenus. Choosing an item hands its array name and
// index to the logic.
#pragma once

#include "ui/WindowState.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

class MenuMirror : public QObject {
    Q_OBJECT
public:
    using ChooseHandler = std::function<void(const QString& items, int index)>;
    MenuMirror(WindowState& state, QMenuBar* bar, QWidget* window, ChooseHandler choose);

    // A menu by its name ("mF", "mI") or its item array ("mFMenu", "mCVolume").
    QMenu* Menu(const QString& name) const;
    QAction* Action(const QString& items, int index) const;
    // Pops a menu up at the pointer with `defaultItem` in bold (-1: none).
    void Popup(const QString& name, int defaultItem);
    // Brings one item (or with WholeMenu a whole menu), or everything, in line with WindowState.
    void Mirror(const QString& items, int index);
    void MirrorAll();

private:
    QAction* ItemAction(const QString& items, int index); // creates run-time items on demand
    void MirrorBar();

    WindowState& state_;
    QMenuBar* bar_;
    ChooseHandler choose_;
    std::map<QString, QMenu*> menus_;                  // by item array
    std::map<QString, QString> itemsOfName_;           // menu name -> item array
    std::map<QString, std::map<int, QAction*>> items_; // item array -> index -> action
};
