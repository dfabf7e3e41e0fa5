/*
 * Offers four export styles as radio buttons and passes the index of the chosen one to ExportPlEx.
 * The window deletes itself on closing, and ExportOpen follows its lifetime through constructor
 * and destructor. Whether it closes after an export depends on both the result and the check box.
 */
#include "playlist/frmExport.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "ui/widgets/ButtonRow.h"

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
        // Styles 2 and 3 are shown but disabled, so a click can only choose mode 0 or 1.
        eSelect[i]->setEnabled(i < 2);
        layout->addWidget(eSelect[i]);
    }
    eSelect[0]->setChecked(true);
    const ButtonRow row = MakeButtonRow(this, Text(657), Text(658), Text(659));
    eCheck = row.check;
    eButton[0] = row.button[0];
    eButton[1] = row.button[1];
    connect(eButton[0], &QPushButton::clicked, this, &frmExport::Export);
    layout->addLayout(row.layout);
    layout->setSizeConstraint(QLayout::SetFixedSize); // a fixed border
    p_.playlistExport.ExportOpen = true;
}

frmExport::~frmExport() {
    p_.playlistExport.ExportOpen = false;
}

// The buttons share one parent, which makes them exclusive, so at most one index matches; mode
// stays 0 if none is checked.
void frmExport::Export() {
    int mode = 0;
    for (int i = 0; i < 4; ++i)
        if (eSelect[i]->isChecked()) mode = i;
    // The export runs whatever the check box says. A false result keeps the window open even when
    // the box is ticked, so another try is possible.
    if (p_.playlistExport.ExportPlEx(mode) && eCheck->isChecked()) close();
}
