#include "ui/windows/frmHelp.h"

#include "base/TextTable.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/MakeFlat.h"
#include "ui/widgets/Pictures.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The designed inner size: the window opens at it and is never smaller.
constexpr QSize DesignedClient{430, 313};

bool IsChooseKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

frmHelp::frmHelp(const QString& readmePath, bool locked, int flatStyle, QWidget* parent)
    // A minimize button but no maximize button; the border resizes the window.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHelp"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text(450));
    setWindowIcon(PictureIcon(100));

    eLabel = new QLabel(this);
    eLabel->setObjectName(QStringLiteral("eLabel"));
    eLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    eLabel->setTextFormat(Qt::PlainText);
    eLabel->setAutoFillBackground(true);
    eLabel->setBackgroundRole(QPalette::Base);
    eLabel->setToolTip(Text(454));
    eLabel->installEventFilter(this);

    eButton[0] = new QPushButton(QStringLiteral("..."), this);
    eButton[0]->setToolTip(Text(455));
    // A click leaves the focus where it is, so that a click while the list is down closes it.
    eButton[0]->setFocusPolicy(Qt::TabFocus);
    eButton[1] = new QPushButton(Text(453), this);
    eButton[1]->setMinimumSize(std::max(81, eButton[1]->sizeHint().width()), 25);
    for (int i = 0; i < 2; ++i) {
        eButton[i]->setObjectName(QStringLiteral("eButton%1").arg(i));
        eButton[i]->setAutoDefault(false);
    }
    eButton[0]->installEventFilter(this);
    connect(eButton[1], &QPushButton::clicked, this, &QDialog::close);
    if (flatStyle != 0) MakeFlat(eButton[1]);
    if (flatStyle == 2) MakeFlat(eButton[0]);
    // The topic row is as tall as its text needs (17 pixels in the design); "..." is square.
    const int row = std::max(17, eLabel->fontMetrics().height() + 2 * eLabel->frameWidth());
    eLabel->setFixedHeight(row);
    eButton[0]->setFixedSize(
        std::max(row, eButton[0]->fontMetrics().horizontalAdvance(eButton[0]->text()) + 6), row);

    eText = new QPlainTextEdit(this);
    eText->setObjectName(QStringLiteral("eText"));
    eText->setReadOnly(true);
    eText->setFont(FixedPitchFont());
    eText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eText->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // Not in the layout: the list drops down over the upper part of the text box.
    eList = new QListWidget(this);
    eList->setObjectName(QStringLiteral("eList"));
    eList->setFont(FixedPitchFont());
    eList->hide();
    eList->installEventFilter(this);
    eList->viewport()->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->setSpacing(0);
    top->addWidget(eLabel, 1);
    top->addWidget(eButton[0]);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(eButton[1]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 5, 8);
    layout->setSpacing(7);
    layout->addLayout(top);
    layout->addWidget(eText, 1);
    layout->addLayout(bottom);
    setMinimumSize(DesignedClient.expandedTo(layout->minimumSize()));
    resize(minimumSize());

    readme_ = ReadReadme(readmePath, locked);
    for (const ReadmeTopic& topic : readme_.topics)
        eList->addItem(topic.title);
    if (readme_.count >= 2) {
        eList->setCurrentRow(0);
        eLabel->setText(readme_.topics[0].title);
        eText->setPlainText(readme_.topics[0].text);
    } else {
        eLabel->setText(Text(452));
        eLabel->setEnabled(false);
        eButton[0]->setEnabled(false);
        if (readme_.count == 0) {
            eText->setPlainText(Text(451, readmePath));
            eText->setEnabled(false);
        }
    }

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    move(screen.center() - rect().center());
}

void frmHelp::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // The list hangs from the topic row over the text box, as wide as the box, half its height or
    // the design's 156 pixels.
    const QRect text = eText->geometry();
    eList->setGeometry(text.left(), eLabel->geometry().bottom(), text.width(),
                       std::max(156, text.height() / 2));
}

void frmHelp::ToggleList() {
    if (eList->isVisible())
        eList->hide();
    else
        ShowList();
}

void frmHelp::ShowList() {
    eList->show();
    eList->raise();
    eList->setFocus(Qt::PopupFocusReason);
}

void frmHelp::HideList(bool choose) {
    eList->hide();
    const int row = eList->currentRow();
    if (choose && row >= 0 && row < static_cast<int>(readme_.topics.size())) {
        currentTopic_ = row;
        eText->setPlainText(readme_.topics[row].text);
        eLabel->setText(readme_.topics[row].title);
    } else if (!choose) {
        eList->setCurrentRow(currentTopic_);
    }
}

bool frmHelp::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == eLabel && type == QEvent::MouseButtonPress) {
        if (eLabel->isEnabled()) ToggleList();
        return true;
    }
    if (watched == eButton[0]) {
        if (type == QEvent::MouseButtonPress && eButton[0]->isEnabled()) {
            ToggleList();
            return true;
        }
        if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1 &&
            !eList->isVisible()) {
            ShowList();
            return true;
        }
        return false;
    }
    if (watched == eList) {
        if (type == QEvent::FocusOut) {
            eList->hide();
            return false;
        }
        if (type != QEvent::KeyPress && type != QEvent::KeyRelease) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool esc = key == Qt::Key_Escape;
        if (!esc && !IsChooseKey(key)) return false;
        // The press would reach the dialog (Esc closes it); the list acts on the release.
        if (type == QEvent::KeyRelease) HideList(!esc);
        return true;
    }
    if (watched == eList->viewport() && type == QEvent::MouseButtonRelease) {
        // The press has selected the row under the mouse.
        HideList(true);
        return false;
    }
    return QDialog::eventFilter(watched, event);
}
