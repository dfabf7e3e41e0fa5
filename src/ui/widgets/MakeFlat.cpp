/*
 * Flattens push and tool buttons through their different properties; other buttons are just
 * repainted.
 */
#include "ui/widgets/MakeFlat.h"

#include <QPushButton>
#include <QToolButton>

void MakeFlat(QAbstractButton* button) {
    if (auto* push = qobject_cast<QPushButton*>(button)) push->setFlat(true);
    if (auto* tool = qobject_cast<QToolButton*>(button)) tool->setAutoRaise(true);
    button->update();
}
