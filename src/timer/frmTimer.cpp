/*
 * Builds the timer dialog and keeps its widgets in step with `logic_`, which holds the state in
 * its `fields`. User input travels through Qt signals into those fields, and ShowFields copies
 * them back to the widgets. The constructor connects everything before it loads and shows the
 * fields. CloseDialog, Unload and reject are the three ways out, and they end alike: `closing_` is
 * set, the window hides and `deleteLater` frees it, so the dialog has to be created with `new`.
 */
#include "timer/frmTimer.h"

#include "base/TextTable.h"
#include "ui/widgets/Pictures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

frmTimer::frmTimer(Player& player, QWidget* parent) : QDialog(parent), logic_(player) {
    setObjectName(QStringLiteral("frmTimer"));
    setWindowTitle(Text(460));
    if (PictureExists(150)) setWindowIcon(PictureIcon(150));
    auto* grid = new QGridLayout(this);
    eSelect[0] = new QRadioButton(Text(462), this);
    grid->addWidget(eSelect[0], 0, 0, 1, 3);
    // Mode m has its box and label at index m - 1, because mode 0 has no time: mode 1 uses
    // eText[0], mode 4 uses eText[3].
    for (int m = 1; m <= 4; ++m) {
        // "Start &playback at: $   (hh:mm)": the option before the "$", the box, the label after it.
        const QString text = Text(462 + m);
        // Without a "$" this is -1, and then `left` and `mid` both return the whole text.
        const qsizetype dollar = text.indexOf(u'$');
        eSelect[m] = new QRadioButton(text.left(dollar).trimmed(), this);
        eText[m - 1] = new QLineEdit(this);
        eText[m - 1]->setMaxLength(5);
        eText[m - 1]->setAlignment(Qt::AlignCenter);
        eText[m - 1]->setFixedWidth(eText[m - 1]->fontMetrics().horizontalAdvance(QStringLiteral("00:00")) *
                                    2);
        eLabel[m - 1] = new QLabel(text.mid(dollar + 1).trimmed(), this);
        grid->addWidget(eSelect[m], m, 0);
        grid->addWidget(eText[m - 1], m, 1);
        grid->addWidget(eLabel[m - 1], m, 2);
        eText[m - 1]->setObjectName(QStringLiteral("eText%1").arg(m - 1));
        eLabel[m - 1]->setObjectName(QStringLiteral("eLabel%1").arg(m - 1));
        // `textEdited` reports typing but not `setText`, so ShowFields can fill the boxes without
        // writing back here.
        connect(eText[m - 1], &QLineEdit::textEdited, this,
                [this, m](const QString& t) { logic_.fields.times[m - 1] = t; });
    }
    for (int m = 0; m <= 4; ++m) {
        eSelect[m]->setObjectName(QStringLiteral("eSelect%1").arg(m));
        connect(eSelect[m], &QRadioButton::toggled, this, [this, m](bool on) {
            // A change of mode also toggles the button that goes off; that signal is dropped so
            // one change selects once.
            if (!on) return;
            logic_.Select(m);
            ShowFields();
        });
    }
    eCheck = new QCheckBox(Text(467), this);
    eCheck->setObjectName(QStringLiteral("eCheck"));
    connect(eCheck, &QCheckBox::toggled, this, [this](bool on) { logic_.fields.shutdown = on; });
    grid->addWidget(eCheck, 5, 0, 1, 3);
    eLabel[4] = new QLabel(this);
    eLabel[4]->setObjectName(QStringLiteral("eLabel4"));
    grid->addWidget(eLabel[4], 6, 0);
    eButton = new QPushButton(Text(461), this);
    eButton->setObjectName(QStringLiteral("eButton"));
    eButton->setDefault(true);
    grid->addWidget(eButton, 6, 1, 1, 2, Qt::AlignRight);
    connect(eButton, &QPushButton::clicked, this, [this] { CloseDialog(); });

    // Both this callback and ShowFields write to widgets, so they come after the last one is
    // created.
    logic_.OnClock = [this] { eLabel[4]->setText(logic_.fields.clock); };
    logic_.Load();
    ShowFields();
}

frmTimer::~frmTimer() = default;

void frmTimer::ShowFields() {
    const TimerDialog::Fields& f = logic_.fields;
    for (int m = 0; m <= 4; ++m) {
        // Without the blocker, `setChecked` would run Select and ShowFields again from inside this
        // loop.
        const QSignalBlocker block(eSelect[m]);
        eSelect[m]->setChecked(f.mode == m);
    }
    for (int i = 0; i < 4; ++i) {
        eText[i]->setText(f.times[i]);
        // Mode 2 enables eText[1] alone; mode 0 disables all four boxes.
        eText[i]->setEnabled(f.mode == i + 1);
    }
    const QSignalBlocker block(eCheck);
    eCheck->setChecked(f.shutdown);
    eCheck->setEnabled(f.shutdownEnabled);
    eLabel[4]->setText(f.clock);
    if (f.mode > 0) eText[f.mode - 1]->setFocus();
}

bool frmTimer::CloseDialog() {
    if (!logic_.Close()) {
        // The index relies on a refusal coming in modes 1 to 4, since mode 0 has no box to return
        // to.
        eText[logic_.fields.mode - 1]->setFocus();
        eText[logic_.fields.mode - 1]->selectAll();
        return false;
    }
    closing_ = true;
    hide();
    // Deletion waits for the event loop, because this can run inside the clicked signal of the
    // dialog's own button.
    deleteLater();
    return true;
}

void frmTimer::Unload() {
    // Goes past Close, so a bad entry can't hold the dialog open.
    logic_.Unload();
    closing_ = true;
    hide();
    deleteLater();
}

void frmTimer::closeEvent(QCloseEvent* event) {
    // `closing_` is tested first so that a dialog already on its way out isn't closed twice.
    // QDialog's own closeEvent isn't called, as it would go through reject and cancel the timer.
    if (closing_ || CloseDialog()) return;
    event->ignore();
}

// Esc cancels, as in every other dialog: the timer stays as it was when the dialog opened.
void frmTimer::reject() {
    logic_.Cancel();
    closing_ = true;
    hide();
    deleteLater();
}
