#include "settings/frmSetup.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "ui/kwMenuA.h"
#include "ui/widgets/Pictures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSystemTrayIcon>
#include <algorithm>

namespace {
constexpr int FrameWidth = 257;
constexpr int FirstFileType = 11; // eOptions(11..17): the file types
} // namespace

frmSetup::frmSetup(Player& player, ShellIntegration shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      dialog_(player, std::move(shell)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(359, 286);
    setWindowTitle(Text(500));
    if (PictureExists(130)) setWindowIcon(PictureIcon(130));

    kwMenuA1 = new kwMenuA(this);
    kwMenuA1->setGeometry(8, 8, 81, 241);
    kwMenuA1->SetTextHeight(16);
    kwMenuA1->SetItemCount(3);
    kwMenuA1->SetItem(0, Text(501), 250);
    kwMenuA1->SetItem(1, Text(502), 251);
    kwMenuA1->SetItem(2, Text(503), 252);
    connect(kwMenuA1, &kwMenuA::ItemClick, &dialog_, &SetupDialog::ItemClick);
    eButton = new QPushButton(Text(509), this);
    eButton->setGeometry(8, 256, 81, 25);
    if (player.switches.FlatStyle > 0) eButton->setFlat(true);
    connect(eButton, &QPushButton::clicked, this, &frmSetup::close);
    for (int i = 0; i < 3; ++i) {
        eFrame[i] = new QFrame(this);
        eFrame[i]->setFrameShape(QFrame::StyledPanel);
        eFrame[i]->setGeometry(96, 0, FrameWidth, 281);
    }

    // Page 0, "Interface".
    AddLabel(0, 8, 16, 530);
    AddList(0, 2, 24, 32, 200);
    AddOption(0, 8, 8, 80, 540);
    AddOption(0, 9, 8, 96, 541);
    AddLabel(0, 8, 120, 542);
    AddList(0, 3, 24, 136, 200);
    AddLabel(0, 8, 160, 543);
    AddList(0, 4, 24, 176, 200);
    AddOption(0, 26, 8, 216, 544);
    AddOption(0, 27, 8, 248, 545);

    // Page 1, "File formats".
    QLabel* heading = AddLabel(1, 8, 16, 560);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->adjustSize();
    AddFileTypeOptions();
    AddOption(1, 18, 8, 104, 570, 34);
    for (int k = 0; k < 3; ++k) {
        AddOption(1, 19 + k, 8, 144 + 16 * k, 571 + k);
        eOptions[19 + k]->resize(200, 17);
        eText[k] = new QLineEdit(eFrame[1]);
        eText[k]->setGeometry(216, 144 + 16 * k, 33, 19);
        eText[k]->setAlignment(Qt::AlignRight);
        eText[k]->setMaxLength(4);
        connect(eText[k], &QLineEdit::textEdited, this,
                [this, k](const QString& text) { dialog_.TextChange(k, text); });
    }
    QLabel* minutes = AddLabel(1, 24, 196, 574);
    minutes->setGeometry(24, 196, FrameWidth - 32, 17);
    minutes->setAlignment(Qt::AlignRight);
    AddOption(1, 22, 8, 224, 575);
    AddOption(1, 23, 8, 256, 576);

    // Page 2, "Advanced": the mark behind the sound lists first, so that it lies beneath them.
    cPic = new QWidget(eFrame[2]);
    cPic->setGeometry(4, 12, 241, 53);
    cPic->setAutoFillBackground(true);
    cPic->setBackgroundRole(QPalette::Highlight);
    cPic->hide();
    AddList(2, 0, 8, 16, 233);
    AddList(2, 1, 8, 40, 233);
    AddOption(2, 0, 8, 88, 520);
    AddOption(2, 1, 8, 104, 521);
    AddOption(2, 2, 8, 120, 522);
    AddOption(2, 3, 24, 136, 523);
    AddOption(2, 6, 8, 176, 524);
    AddOption(2, 7, 8, 208, 525);
    AddOption(2, 10, 8, 240, 526);

    connect(&dialog_, &SetupDialog::controlsChanged, this, &frmSetup::ShowControls);
    dialog_.Load();
    setEnabled(dialog_.Controls().enabled);
    // Without a tray on the desktop the window is never hidden (it could not be brought back).
    if (!QSystemTrayIcon::isSystemTrayAvailable()) eOptions[9]->setToolTip(Text(546));
}

void frmSetup::AddFileTypeOptions() {
    // Two columns: WAV, MP2/MP3, OGG, WMA, then tracker, MIDI, CDA. The second column starts just
    // after the first one's captions, which are short, so that the long tracker caption gets the
    // room; where it still does not fit on one line it takes two, as the second column has a row to
    // spare.
    constexpr int Top = 32, Row = 16, Gap = 16;
    int firstWidth = 0;
    for (int k = 0; k < 4; ++k) {
        AddOption(1, FirstFileType + k, 8, Top + Row * k, 561 + k);
        firstWidth = std::max(firstWidth, eOptions[FirstFileType + k]->sizeHint().width());
    }
    const int second = 8 + firstWidth + Gap;
    for (int k = 0; k < 4; ++k)
        eOptions[FirstFileType + k]->resize(firstWidth, eOptions[FirstFileType + k]->height());
    const bool trackerOnOneLine = QCheckBox(Text(565)).sizeHint().width() <= FrameWidth - second - 8;
    AddOption(1, FirstFileType + 4, second, Top, 565, trackerOnOneLine ? 17 : 2 * Row);
    for (int k = 5; k < 7; ++k)
        AddOption(1, FirstFileType + k, second, Top + Row * (k - (trackerOnOneLine ? 4 : 3)), 561 + k);
}

QLabel* frmSetup::AddLabel(int page, int left, int top, int caption) {
    auto* label = new QLabel(Text(caption), eFrame[page]);
    label->move(left, top);
    label->adjustSize();
    return label;
}

void frmSetup::AddOption(int page, int index, int left, int top, int caption, int height) {
    auto* box = new QCheckBox(eFrame[page]);
    box->setGeometry(left, top, FrameWidth - left - 8, height);
    // A box two lines high wraps its caption at word boundaries; a caption that still does not
    // fit is shown whole in the tool tip.
    const QString text = Text(caption);
    const int room = box->width() - box->sizeHint().width();
    const QFontMetrics metrics = box->fontMetrics();
    QString shown = text;
    if (height > 17 && metrics.horizontalAdvance(text) > room) {
        const QStringList words = text.split(QLatin1Char(' '));
        QString line;
        shown.clear();
        for (const QString& word : words) {
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
                shown += line + QLatin1Char('\n');
                line = word;
            } else {
                line = longer;
            }
        }
        shown += line;
    }
    box->setText(shown);
    if (box->sizeHint().width() > box->width()) box->setToolTip(QString(text).remove(QLatin1Char('&')));
    eOptions[index] = box;
    connect(box, &QCheckBox::clicked, this,
            [this, index](bool ticked) { dialog_.OptionClick(index, ticked); });
}

void frmSetup::AddList(int page, int index, int left, int top, int width) {
    auto* list = new QComboBox(eFrame[page]);
    list->setGeometry(left, top, width, 21);
    eSndMode[index] = list;
    connect(list, &QComboBox::activated, this,
            [this, index](int choice) { dialog_.ListClick(index, choice); });
    list->installEventFilter(this);
}

void frmSetup::ShowControls() {
    const SetupControls& c = dialog_.Controls();
    for (int i = 0; i < SetupControls::Options; ++i) {
        if (!eOptions[i]) continue;
        const QSignalBlocker hold(eOptions[i]);
        eOptions[i]->setChecked(c.ticked[i]);
        eOptions[i]->setEnabled(c.optionEnabled[i]);
    }
    for (int i = 0; i < SetupControls::Lists; ++i) {
        const QSignalBlocker hold(eSndMode[i]);
        QStringList shown;
        for (int row = 0; row < eSndMode[i]->count(); ++row)
            shown << eSndMode[i]->itemText(row);
        if (shown != c.listItems[i]) {
            eSndMode[i]->clear();
            eSndMode[i]->addItems(c.listItems[i]);
        }
        eSndMode[i]->setCurrentIndex(c.listIndex[i]);
        eSndMode[i]->setEnabled(c.listEnabled[i]);
    }
    for (int k = 0; k < SetupControls::Texts; ++k) {
        const QSignalBlocker hold(eText[k]);
        if (eText[k]->text() != c.text[k]) eText[k]->setText(c.text[k]);
        eText[k]->setEnabled(c.textEnabled[k]);
    }
    eButton->setEnabled(c.closeEnabled);
    eButton->setDefault(c.closeIsDefault);
    cPic->setVisible(c.soundChoicesMarked);
    for (int i = 0; i < 3; ++i)
        eFrame[i]->setVisible(i == c.page);
}

void frmSetup::MarkSoundChoices() {
    kwMenuA1->SetCurrentItem(2);
    dialog_.MarkSoundChoices();
}

void frmSetup::SetDialogEnabled(bool enabled) {
    dialog_.SetEnabled(enabled);
    setEnabled(enabled);
}

void frmSetup::closeEvent(QCloseEvent* event) {
    if (dialog_.CanClose())
        event->accept();
    else
        event->ignore();
}

void frmSetup::reject() {
    // Escape closes as the close box does.
    close();
}

bool frmSetup::eventFilter(QObject* watched, QEvent* event) {
    // The sound lists take no keys while the engine restarts.
    if ((watched == eSndMode[0] || watched == eSndMode[1]) && event->type() == QEvent::KeyPress &&
        !dialog_.CanClose())
        return true;
    return QDialog::eventFilter(watched, event);
}
