/*
 * Shows the autorefresh directories with a tick for their subdirectories, and the refresh
 * interval. The data lives in setup_: buttons, ticks and drops change it first, and ShowList then
 * rebuilds the rows from it, so that row numbers and indexes into Dirs agree. The interval is read
 * from its widgets only on closing, when closeEvent hands it to setup_.Unload. Cancel leaves by
 * another way, without Unload.
 */
#include "playlist/frmAutoRefresh.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "playlist/FileUris.h"
#include "ui/widgets/Pictures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

frmAutoRefresh::frmAutoRefresh(Player& player, QWidget* parent)
    : QDialog(parent), p_(player), setup_(player) {
    setObjectName(QStringLiteral("frmAutoRefresh"));
    setWindowTitle(Text(480));
    setWindowIcon(PictureIcon(210));
    // An accepted close deletes the window, so nobody may keep using a pointer to it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* layout = new QVBoxLayout(this);
    lLabel[0] = new QLabel(Text(481), this);
    lLabel[0]->setWordWrap(true);
    layout->addWidget(lLabel[0]);

    lDirList = new QListWidget(this);
    lDirList->setObjectName(QStringLiteral("lDirList"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    lDirList->setFont(font);
    lDirList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lDirList->setContextMenuPolicy(Qt::CustomContextMenu);
    // Drag and drop events arrive at the viewport, key presses at the list itself, so eventFilter
    // has to watch both.
    lDirList->viewport()->installEventFilter(this);
    lDirList->installEventFilter(this);
    layout->addWidget(lDirList, 1);

    // "Refresh &each ... $ minutes": the box carries the text before the number, a label the rest.
    const QString interval = Text(482);
    // The number's field stands where the $ is: "Each $ minutes" gives a box "Each" and a label
    // "minutes".
    const qsizetype dollar = interval.indexOf(u'$');
    auto* row = new QHBoxLayout;
    eOptions = new QCheckBox(interval.left(dollar).trimmed(), this);
    eOptions->setObjectName(QStringLiteral("eOptions"));
    eText = new QLineEdit(this);
    eText->setObjectName(QStringLiteral("eText"));
    eText->setAlignment(Qt::AlignRight);
    eText->setMaxLength(4);
    eText->setMaximumWidth(eText->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    lLabel[1] = new QLabel(interval.mid(dollar + 1).trimmed(), this);
    row->addWidget(eOptions);
    row->addWidget(eText);
    row->addWidget(lLabel[1], 1);
    layout->addLayout(row);

    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        eButton[i] = new QPushButton(Text(483 + i), this);
        eButton[i]->setObjectName(QStringLiteral("eButton%1").arg(i));
        // In a dialog, Enter would otherwise press an auto-default button while the user types the
        // minutes.
        eButton[i]->setAutoDefault(false);
        eButton[i]->setFlat(p_.switches.FlatStyle != 0);
        buttons->addWidget(eButton[i], 1);
        connect(eButton[i], &QPushButton::clicked, this, [this, i] { eButton_Click(i); });
    }
    layout->addLayout(buttons);

    // Unticking puts 60 back into the field, so a number typed before is lost when the box is
    // ticked again.
    connect(eOptions, &QCheckBox::toggled, this, [this](bool on) {
        eText->setEnabled(on);
        if (!on) eText->setText(QStringLiteral("60"));
    });
    connect(lDirList, &QListWidget::itemChanged, this, &frmAutoRefresh::ItemChanged);
    connect(lDirList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        for (int i = 0; i < 3; ++i) {
            QAction* action = menu.addAction(Text(483 + i));
            // The menu offers the first three buttons' actions and follows their state, so adding
            // is greyed out here too when the list takes no more.
            action->setEnabled(eButton[i]->isEnabled());
            connect(action, &QAction::triggered, this, [this, i] { eButton_Click(i); });
        }
        menu.exec(lDirList->viewport()->mapToGlobal(at));
    });

    setup_.Load();
    // The box starts unticked, so a false value here emits no toggled signal; the field is
    // therefore enabled or disabled explicitly. The minutes come last so that the handler cannot
    // overwrite them.
    eOptions->setChecked(setup_.Timed());
    eText->setEnabled(setup_.Timed());
    eText->setText(setup_.MinutesText());
    ShowList(-1);
    resize(420, 300);
}

void frmAutoRefresh::ShowList(int current) {
    // Setting flags and ticks emits itemChanged; the flag keeps ItemChanged from writing these
    // half-built rows back into setup_.
    filling_ = true;
    lDirList->clear();
    for (size_t i = 0; i < setup_.Dirs.size(); ++i) {
        auto* item = new QListWidgetItem(setup_.Dirs[i], lDirList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(setup_.Subdirs[i] ? Qt::Checked : Qt::Unchecked);
    }
    // A row outside the list, such as -1, leaves no row current.
    if (current >= 0 && current < lDirList->count()) lDirList->setCurrentRow(current);
    filling_ = false;
    ShowLimits();
}

// Has to run after each change to the number of directories; ShowList does this at its end.
void frmAutoRefresh::ShowLimits() {
    const bool more = setup_.TakesMore();
    lDirList->viewport()->setAcceptDrops(more);
    eButton[0]->setEnabled(more);
}

void frmAutoRefresh::ItemChanged(QListWidgetItem* item) {
    if (filling_) return;
    const int row = lDirList->row(item);
    // Setting a tick can change how many directories setup_ holds. Only then do the rows stop
    // matching it and need rebuilding.
    const size_t before = setup_.Dirs.size();
    setup_.SetSubdirs(row, item->checkState() == Qt::Checked);
    if (setup_.Dirs.size() != before) {
        // Rebuilding the list inside its own change signal is not allowed: after it returns.
        QMetaObject::invokeMethod(
            this, [this, row] { ShowList(row); }, Qt::QueuedConnection);
    }
}

void frmAutoRefresh::AddDirectory() {
    if (!setup_.TakesMore()) return;
    const QString chosen = QFileDialog::getExistingDirectory(this, Text(35));
    if (chosen.isEmpty()) return;
    const int row = setup_.Add(chosen);
    // A negative row means there is nothing new to show, and the list stays as it is.
    if (row >= 0) ShowList(row);
}

void frmAutoRefresh::eButton_Click(int index) {
    switch (index) {
    case 0:
        AddDirectory();
        break;
    case 1: {
        const int row = lDirList->currentRow();
        if (row < 0) return;
        setup_.Remove(row);
        // The selection stays on the same row or moves up to the new last one: removing row 2 of 3
        // gives min(2, 1) = 1. Removing the only row gives -1, no selection.
        ShowList(std::min(row, static_cast<int>(setup_.Dirs.size()) - 1));
        break;
    }
    case 2:
        setup_.RemoveAll();
        ShowList(-1);
        break;
    case 3:
        // closeEvent disables the window while a refresh runs, so a click handled meanwhile must
        // not close it again.
        if (isEnabled() && !p_.guards.Working) close();
        break;
    default:
        break;
    }
}

bool frmAutoRefresh::eventFilter(QObject* watched, QEvent* event) {
    // Delete acts like the remove button, and returning true keeps the key from the list.
    if (watched == lDirList && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        eButton_Click(1);
        return true;
    }
    if (watched != lDirList->viewport()) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // The drag enter and drag move events both derive from QDropEvent, so one cast serves for
        // both.
        auto* drag = static_cast<QDropEvent*>(event);
        if (drag->mimeData()->hasUrls() && setup_.TakesMore()) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        // The list's own drag handling must not run after this, as it could overrule the answer
        // given here.
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasUrls()) return true;
        // The uri-list's bytes, not QMimeData::urls(): a name that is not UTF-8 keeps its bytes.
        const int row =
            setup_.AddDropped(FilesOfUriList(drop->mimeData()->data(QStringLiteral("text/uri-list"))));
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (row >= 0) ShowList(row);
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Does not go through close(), because closeEvent would call Unload and apply the changes. With
// closing_ set, a close event that still arrives is ignored, and deleteLater frees the window.
void frmAutoRefresh::Cancel() {
    setup_.Cancel();
    closing_ = true;
    hide();
    deleteLater();
}

void frmAutoRefresh::reject() {
    // Esc closes the window like "&Close", applying the changes.
    close();
}

void frmAutoRefresh::closeEvent(QCloseEvent* event) {
    // Events can run inside Unload, so a second close may arrive before the first is finished;
    // closing_ stops it from calling Unload twice. While Working is set the window stays open.
    if (closing_ || p_.guards.Working) {
        event->ignore();
        return;
    }
    closing_ = true;
    // The refresh that follows a change lets events run: the window goes out of the way meanwhile.
    // It is hidden, not minimized: a window manager minimizes a dialog's main window with it.
    if (setup_.Changed) {
        // Disabled as well as hidden, so that no input can change setup_ while Unload uses it.
        setEnabled(false);
        hide();
    }
    setup_.Unload(eOptions->isChecked(), eText->text());
    event->accept();
}
