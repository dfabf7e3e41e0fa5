#include "playlist/frmExport.h"

#include "base/TextTable.h"
#include "core/Player.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

frmExport::frmExport(Player& player, QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowTitleHint),
      p_(player) {
    setObjectName(QStringLiteral("frmExport"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text(650));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Text(651), this));
    for (int i = 0; i < 4; ++i) {
        eSelect[i] = new QRadioButton(Text(652 + i), this);
        eSelect[i]->setObjectName(QStringLiteral("eSelect(%1)").arg(i));
        eSelect[i]->setEnabled(i < 2);
        layout->addWidget(eSelect[i]);
    }
    eSelect[0]->setChecked(true);
    eCheck = new QCheckBox(Text(657), this);
    eCheck->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        eButton[i] = new QPushButton(Text(658 + i), this);
        eButton[i]->setObjectName(QStringLiteral("eButton(%1)").arg(i));
    }
    connect(eButton[0], &QPushButton::clicked, this, &frmExport::Export);
    connect(eButton[1], &QPushButton::clicked, this, &QWidget::close);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(eCheck);
    bottom->addStretch();
    bottom->addWidget(eButton[0]);
    bottom->addWidget(eButton[1]);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed border
    p_.playlistExport.ExportOpen = true;
}

frmExport::~frmExport() {
    p_.playlistExport.ExportOpen = false;
}

void frmExport::Export() {
    int mode = 0;
    for (int i = 0; i < 4; ++i)
        if (eSelect[i]->isChecked()) mode = i;
    if (p_.playlistExport.ExportPlEx(mode) && eCheck->isChecked()) close();
}
