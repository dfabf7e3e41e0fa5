// What a user would see cut or hidden in a shown window: a text wider (or taller) than the room its
// widget gives it, a child that reaches outside its parent, two texts on top of each other, a
// menu bar that folds items away, a list of the player's own rows that needs side scrolling.
#pragma once

#include <QStringList>

class QWidget;

// One line per fault, naming the window, the widget and its text. `userRows` names the item views
// whose rows are the user's (songs, folders): those scroll sideways by design and are not checked.
QStringList WindowFitFaults(const QWidget* window, const QStringList& userRows = {});
