/*
 * Creates the check box and two buttons as children of the window and lines them up in a layout
 * that has no parent until the caller adds it.
 */
#include "ui/widgets/ButtonRow.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QPushButton>

ButtonRow MakeButtonRow(QWidget* window, const QString& checkCaption, const QString& actionCaption,
                        const QString& closeCaption) {
    ButtonRow row;
    row.check = new QCheckBox(checkCaption, window);
    row.check->setChecked(true);
    const QString captions[2] = {actionCaption, closeCaption};
    for (int i = 0; i < 2; ++i) {
        row.button[i] = new QPushButton(captions[i], window);
        row.button[i]->setObjectName(QStringLiteral("eButton(%1)").arg(i));
    }
    // Only the close button is connected here; close() sends the window a close event, which it
    // may still refuse.
    QObject::connect(row.button[1], &QPushButton::clicked, window, &QWidget::close);
    row.layout = new QHBoxLayout;
    row.layout->addWidget(row.check);
    row.layout->addStretch();
    row.layout->addWidget(row.button[0]);
    row.layout->addWidget(row.button[1]);
    return row;
}
