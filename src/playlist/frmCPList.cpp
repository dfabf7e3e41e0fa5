/*
 * Gathers search strings in a text box and hands them to the custom playlist. The constructor
 * loads the box from SearchText; Ok writes the box back and calls CreatePList, and the destructor
 * writes it back again. Enter reaches Ok through the event filter on the box, the button through
 * its clicked signal. CPListOpen is true from the end of construction until destruction.
 */
#include "playlist/frmCPList.h"

#include "base/TextTable.h"
#include "core/Player.h"
#include "ui/widgets/ButtonRow.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

frmCPList::frmCPList(Player& player, QWidget* owner) : QWidget(owner, Qt::Window), p_(player) {
    setObjectName(QStringLiteral("frmCPList"));
    // Closing deletes the window, so it has to be created with new, and a pointer to it is dead
    // soon after close().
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
    const ButtonRow row = MakeButtonRow(this, Text(492), Text(493), Text(494));
    eCheck = row.check;
    eButton[0] = row.button[0];
    eButton[1] = row.button[1];
    connect(eButton[0], &QPushButton::clicked, this, &frmCPList::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(eText, 1);
    layout->addLayout(row.layout);
    resize(400, 300);
    p_.customPlaylist.CPListOpen = true;
}

frmCPList::~frmCPList() {
    // The text stays for the next opening, also after "&Cancel".
    p_.customPlaylist.SearchText = eText->toPlainText();
    p_.customPlaylist.CPListOpen = false;
}

void frmCPList::Ok() {
    // CreatePList takes no argument, so the box has to be copied to SearchText before the call.
    p_.customPlaylist.SearchText = eText->toPlainText();
    p_.customPlaylist.CreatePList();
    // With WA_DeleteOnClose, close() only schedules the deletion, so the event filter that called
    // Ok can still return normally.
    if (eCheck->isChecked()) close();
}

// Enter in the text box means "&Ok"; Ctrl+Enter starts the next search string.
bool frmCPList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Key_Return is the main key and Key_Enter the one on the keypad. Shift+Enter also ends up
        // in Ok, since only Ctrl is tested.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (key->modifiers() & Qt::ControlModifier)
                eText->insertPlainText(QStringLiteral("\n"));
            else
                Ok();
            // Swallows the key press; otherwise the text box would handle Enter too and add a line
            // break of its own.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
