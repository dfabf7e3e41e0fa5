// The foot of the small Tools windows (custom playlist, export): a ticked check box at the left,
// the window's action button and a button that closes the window at the right.
#pragma once

#include <QString>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QWidget;

struct ButtonRow {
    QHBoxLayout* layout = nullptr;
    QCheckBox* check = nullptr;
    QPushButton* button[2] = {}; // "eButton(0)" the action, "eButton(1)" closes `window`
};

// Builds the row for `window` (the caller adds `layout` to its own and connects the action).
ButtonRow MakeButtonRow(QWidget* window, const QString& checkCaption, const QString& actionCaption,
                        const QString& closeCaption);
