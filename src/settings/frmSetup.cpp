#include "settings/frmSetup.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/kwMenuA.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int PageWidth = 257; // the designed width of a page's frame

// Lines of `text` broken at spaces so that each fits `room` pixels where it can.
QString WrapToRoom(const QString& text, const QFontMetrics& metrics, int room) {
    QString wrapped, line;
    for (const QString& word : text.split(u' ')) {
        const QString longer = line.isEmpty() ? word : line + u' ' + word;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
            wrapped += line + u'\n';
            line = word;
        } else {
            line = longer;
        }
    }
    return wrapped + line;
}

// The height a control needs: its designed height, or more where the font is taller.
int RowHeight(QWidget* control, int designed) {
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        const QFontMetrics metrics = box->fontMetrics();
        const int lines = static_cast<int>(box->text().count(u'\n')) + 1;
        const int text = metrics.height() + (lines - 1) * metrics.lineSpacing() + 2;
        return std::max(
            {designed, text, box->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box)});
    }
    return std::max(designed, control->minimumSizeHint().height());
}

} // namespace

// A page's controls from the top down at their designed places: each row keeps the design's gap to
// the row above it, and grows (pushing the rows below it down) where the font needs more room.
class frmSetup::PageColumn {
public:
    explicit PageColumn(QWidget* page) : layout_(new QVBoxLayout(page)) {
        layout_->setContentsMargins(0, 0, 8, 6);
        layout_->setSpacing(0);
    }
    ~PageColumn() { layout_->addStretch(1); }
    // `row` at designed `top`, `left` pixels in, `height` pixels high in the design.
    void Add(QLayout* row, int left, int top, int height) {
        layout_->addSpacing(std::max(0, top - bottom_));
        auto* indented = new QHBoxLayout;
        indented->setSpacing(0);
        indented->addSpacing(left);
        indented->addLayout(row, 1);
        layout_->addLayout(indented);
        bottom_ = top + height;
    }
    void Add(QWidget* control, int left, int top, int height) {
        control->setFixedHeight(RowHeight(control, height));
        auto* row = new QHBoxLayout;
        row->addWidget(control);
        Add(row, left, top, height);
    }

private:
    QVBoxLayout* layout_;
    int bottom_ = 0;
};

frmSetup::frmSetup(Player& player, ShellIntegration shell, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      dialog_(player, std::move(shell)) {
    setObjectName(QStringLiteral("frmSetup"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text(500));
    if (PictureExists(130)) setWindowIcon(PictureIcon(130));

    kwMenuA1 = new kwMenuA(this);
    kwMenuA1->setMinimumSize(81, 241);
    kwMenuA1->SetTextHeight(16);
    kwMenuA1->SetItemCount(3);
    kwMenuA1->SetItem(0, Text(501), 250);
    kwMenuA1->SetItem(1, Text(502), 251);
    kwMenuA1->SetItem(2, Text(503), 252);
    FitPageSelector();
    connect(kwMenuA1, &kwMenuA::ItemClick, &dialog_, &SetupDialog::ItemClick);
    eButton = new QPushButton(Text(509), this);
    eButton->setMinimumSize(81, 25);
    if (player.switches.FlatStyle > 0) eButton->setFlat(true);
    connect(eButton, &QPushButton::clicked, this, &frmSetup::close);
    auto* pages = new QStackedLayout;
    for (int i = 0; i < 3; ++i) {
        eFrame[i] = new QFrame(this);
        eFrame[i]->setFrameShape(QFrame::StyledPanel);
        eFrame[i]->setMinimumSize(PageWidth, 281);
        pages->addWidget(eFrame[i]);
    }
    pages_ = pages;

    // Page 0, "Interface".
    {
        PageColumn column(eFrame[0]);
        column.Add(Label(0, 530), 8, 16, 16);
        column.Add(List(0, 2), 24, 32, 21);
        column.Add(Option(0, 8, 540), 8, 80, 16);
        column.Add(Option(0, 9, 541), 8, 96, 17);
        column.Add(Label(0, 542), 8, 120, 16);
        column.Add(List(0, 3), 24, 136, 21);
        column.Add(Label(0, 543), 8, 160, 16);
        column.Add(List(0, 4), 24, 176, 21);
        column.Add(Option(0, 26, 544), 8, 216, 17);
        column.Add(Option(0, 27, 545), 8, 248, 17);
    }

    // Page 1, "File formats".
    {
        PageColumn column(eFrame[1]);
        QLabel* heading = Label(1, 560);
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        column.Add(heading, 8, 16, 16);
        column.Add(FileTypeOptions(), 8, 32, 81);
        QCheckBox* ignore = Option(1, 18, 570);
        ignore->setText(WrapToRoom(ignore->text(), ignore->fontMetrics(), TextRoom(ignore, PageWidth - 16)));
        column.Add(ignore, 8, 120, 34);
        for (int k = 0; k < 3; ++k) {
            eText[k] = new QLineEdit(eFrame[1]);
            eText[k]->setAlignment(Qt::AlignRight);
            eText[k]->setMaxLength(4);
            eText[k]->setFixedWidth(
                std::max(33, eText[k]->fontMetrics().horizontalAdvance(QStringLiteral("99.9")) + 12));
            eText[k]->setFixedHeight(RowHeight(eText[k], 19));
            connect(eText[k], &QLineEdit::textEdited, this,
                    [this, k](const QString& text) { dialog_.TextChange(k, text); });
            auto* row = new QHBoxLayout;
            row->setSpacing(8);
            QCheckBox* skip = Option(1, 19 + k, 571 + k);
            skip->setFixedHeight(RowHeight(skip, 17));
            row->addWidget(skip, 1);
            row->addWidget(eText[k]);
            // The design's 16-pixel rows hold boxes 19 high: the rows go 20 apart.
            column.Add(row, 8, 160 + 20 * k, eText[k]->height());
        }
        QLabel* minutes = Label(1, 574);
        minutes->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        column.Add(minutes, 24, 218, 17);
        column.Add(Option(1, 22, 575), 8, 242, 17);
        column.Add(Option(1, 23, 576), 8, 272, 17);
    }

    // Page 2, "Advanced": the two sound lists on their mark, a highlight shown after a failed start.
    {
        PageColumn column(eFrame[2]);
        cPic = new QWidget(eFrame[2]);
        cPic->setBackgroundRole(QPalette::Highlight);
        auto* lists = new QVBoxLayout(cPic);
        lists->setContentsMargins(4, 4, 4, 8);
        lists->setSpacing(3);
        for (int index = 0; index < 2; ++index) {
            QComboBox* list = List(2, index);
            list->setFixedHeight(RowHeight(list, 21));
            lists->addWidget(list);
        }
        auto* row = new QHBoxLayout;
        row->addWidget(cPic);
        column.Add(row, 4, 12, 53);
        outputNote_ = new QLabel(eFrame[2]);
        outputNote_->setWordWrap(true);
        outputNote_->hide();
        auto* note = new QHBoxLayout;
        note->addWidget(outputNote_);
        column.Add(note, 8, 66, 0);
        column.Add(Option(2, 0, 520), 8, 88, 16);
        column.Add(Option(2, 1, 521), 8, 104, 16);
        column.Add(Option(2, 2, 522), 8, 120, 16);
        column.Add(Option(2, 3, 523), 24, 136, 17);
        column.Add(Option(2, 6, 524), 8, 176, 17);
        column.Add(Option(2, 7, 525), 8, 208, 17);
        column.Add(Option(2, 10, 526), 8, 240, 17);
    }

    // The page selector with "&Close" below it, the pages to its right; the dialog takes the size
    // its pages need, never less than the design's 359 x 286.
    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 8, 0, 0);
    left->setSpacing(7);
    left->addWidget(kwMenuA1, 1);
    left->addWidget(eButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 0, 6, 5);
    layout->setSpacing(7);
    layout->addLayout(left);
    layout->addLayout(pages, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(&dialog_, &SetupDialog::controlsChanged, this, &frmSetup::ShowControls);
    dialog_.Load();
    setEnabled(dialog_.Controls().enabled);
    // Without a tray on the desktop the window is never hidden (it could not be brought back).
    if (!QSystemTrayIcon::isSystemTrayAvailable()) eOptions[9]->setToolTip(Text(546));
    layout->activate(); // its size is known before it is placed on the screen
}

// The selector is wide enough for the longest word of its captions; captions that wrap into more
// lines than the gap below them holds get taller rows, and the selector shows all three items.
void frmSetup::FitPageSelector() {
    const QFontMetrics metrics = kwMenuA1->fontMetrics();
    int longestWord = 0;
    for (int i = 0; i < 3; ++i)
        for (const QString& word : kwMenuA1->Caption(i)->text().split(u' '))
            longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
    const int width = std::max(81, longestWord + 12 + 4);
    int captionHeight = 0;
    for (int i = 0; i < 3; ++i)
        captionHeight = std::max(captionHeight, kwMenuA1->Caption(i)->heightForWidth(width - 12));
    const ItemList& items = kwMenuA1->Items();
    const int textHeight = std::max(16, captionHeight - items.ItemGap() + 2);
    kwMenuA1->SetTextHeight(textHeight);
    const int pitch = items.ItemGap() + items.PictureSize() + textHeight;
    kwMenuA1->setMinimumSize(width, std::max(241, 3 * pitch + textHeight));
}

// The room a check box leaves for its caption when it is `width` pixels wide.
int frmSetup::TextRoom(const QCheckBox* box, int width) {
    const QStyle* style = box->style();
    return width - style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) -
           style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box) - 4;
}

QLayout* frmSetup::FileTypeOptions() {
    // Two columns: WAV, MP2/MP3, OGG, WMA, then tracker, MIDI, CDA; the formats of today's
    // libraries (FLAC, Opus, AAC, WavPack) in a row across both below them. The second column starts
    // just after the first one's captions, which are short, so that the long tracker caption gets
    // the room; where it still does not fit on one line it takes two, as the second column has a
    // row to spare.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    int firstWidth = 0;
    for (int k = 0; k < 4; ++k) {
        QCheckBox* box = Option(1, SetupControls::FileTypeBox(k), 561 + k);
        firstWidth = std::max(firstWidth, box->sizeHint().width());
        box->setFixedHeight(RowHeight(box, 16));
        grid->addWidget(box, k, 0);
    }
    QCheckBox* tracker = Option(1, SetupControls::FileTypeBox(4), 565);
    const int room = TextRoom(tracker, PageWidth - 8 - 8 - firstWidth - 16);
    const bool oneLine = tracker->fontMetrics().horizontalAdvance(tracker->text()) <= room;
    if (!oneLine) tracker->setText(WrapToRoom(tracker->text(), tracker->fontMetrics(), room));
    tracker->setFixedHeight(RowHeight(tracker, 16));
    grid->addWidget(tracker, 0, 1, oneLine ? 1 : 2, 1, Qt::AlignTop);
    for (int k = 5; k < 7; ++k) {
        QCheckBox* box = Option(1, SetupControls::FileTypeBox(k), 561 + k);
        box->setFixedHeight(RowHeight(box, 16));
        grid->addWidget(box, k - (oneLine ? 4 : 3), 1);
    }
    QCheckBox* today = Option(1, SetupControls::FileTypeBox(7), 568);
    today->setFixedHeight(RowHeight(today, 16));
    grid->addWidget(today, 4, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    return grid;
}

QLabel* frmSetup::Label(int page, int caption) {
    return new QLabel(Text(caption), eFrame[page]);
}

QCheckBox* frmSetup::Option(int page, int index, int caption) {
    auto* box = new QCheckBox(Text(caption), eFrame[page]);
    eOptions[index] = box;
    connect(box, &QCheckBox::clicked, this,
            [this, index](bool ticked) { dialog_.OptionClick(index, ticked); });
    return box;
}

QComboBox* frmSetup::List(int page, int index) {
    auto* list = new QComboBox(eFrame[page]);
    list->setMinimumWidth(page == 2 ? 233 : 200);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    eSndMode[index] = list;
    connect(list, &QComboBox::activated, this,
            [this, index](int choice) { dialog_.ListClick(index, choice); });
    list->installEventFilter(this);
    return list;
}

void frmSetup::ShowControls() {
    const SetupControls& c = dialog_.Controls();
    for (int i = 0; i < SetupControls::Options; ++i) {
        if (!eOptions[i]) continue;
        const QSignalBlocker hold(eOptions[i]);
        eOptions[i]->setChecked(c.ticked[i]);
        eOptions[i]->setEnabled(c.optionEnabled[i]);
    }
    if (!c.globalKeysNote.isEmpty()) eOptions[SetupControls::GlobalKeysBox]->setToolTip(c.globalKeysNote);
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
    outputNote_->setText(c.outputNote);
    outputNote_->setVisible(!c.outputNote.isEmpty());
    cPic->setAutoFillBackground(c.soundChoicesMarked);
    cPic->update();
    pages_->setCurrentIndex(c.page);
}

void frmSetup::MarkSoundChoices() {
    kwMenuA1->SetCurrentItem(2);
    dialog_.MarkSoundChoices();
}

void frmSetup::SetDialogEnabled(bool enabled) {
    dialog_.SetEnabled(enabled);
    setEnabled(enabled);
}

void frmSetup::ForceClose() {
    forced_ = true;
    close();
}

void frmSetup::closeEvent(QCloseEvent* event) {
    if (forced_ || dialog_.CanClose())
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
