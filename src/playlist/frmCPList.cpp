#include "playlist/frmCPList.h"

#include "base/TextTable.h"
#include "core/Player.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmCPList::frmCPList(Player& player, QWidget* owner) : QWidget(owner, Qt::Window), p_(player) {
    setObjectName(QStringLiteral("frmCPList"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Text(490));
    auto* label = new QLabel(Text(491), this);
    eText = new QPlainTextEdit(this);
    eText->setObjectName(QStringLiteral("eText"));
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    eText->setFont(font);
    eText->setLineWrapMode(QPlainTextEdit::NoWrap);
    eText->setPlainText(p_.customPlaylist.SearchText);
    eText->installEventFilter(this);
    eCheck = new QCheckBox(Text(492), this);
    eCheck->setChecked(true);
    for (int i = 0; i < 2; ++i) {
        eButton[i] = new QPushButton(Text(493 + i), this);
        eButton[i]->setObjectName(QStringLiteral("eButton(%1)").arg(i));
    }
    connect(eButton[0], &QPushButton::clicked, this, &frmCPList::Ok);
    connect(eButton[1], &QPushButton::clicked, this, &QWidget::close);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(eCheck);
    bottom->addStretch();
    bottom->addWidget(eButton[0]);
    bottom->addWidget(eButton[1]);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(eText, 1);
    layout->addLayout(bottom);
    resize(400, 300);
    p_.customPlaylist.CPListOpen = true;
}

frmCPList::~frmCPList() {
    // The text stays for the next opening, also after "&Cancel".
    p_.customPlaylist.SearchText = eText->toPlainText();
    p_.customPlaylist.CPListOpen = false;
}

void frmCPList::Ok() {
    p_.customPlaylist.SearchText = eText->toPlainText();
    p_.customPlaylist.CreatePList();
    if (eCheck->isChecked()) close();
}

// Enter in the text box means "&Ok"; Ctrl+Enter starts the next search string.
bool frmCPList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                eText->insertPlainText(QStringLiteral("\n"));
            else
                Ok();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
