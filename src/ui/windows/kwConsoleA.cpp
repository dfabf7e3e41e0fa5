/*
 * Puts a ConsoleLog on screen. The log object holds the lines, the input text and the scroll
 * state, and the widgets only mirror it. Typing and key presses reach the log first, then Show()
 * copies its state back to the label, the arrows and the input box, so a change to the log has to
 * be followed by Show(). Close requests and messages leave through the callbacks set in the
 * constructor, which pass them on as signals.
 */
#include "ui/windows/kwConsoleA.h"

#include "ui/widgets/Fonts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

kwConsoleA::kwConsoleA(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    setFocusPolicy(Qt::StrongFocus);

    eLabel = new QLabel(this);
    eLabel->setObjectName(QStringLiteral("eLabel"));
    eLabel->setFont(FixedPitchFont());
    eLabel->setTextFormat(Qt::PlainText);
    eLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    eLabel->move(0, 0);
    eText = new QLineEdit(this);
    eText->setObjectName(QStringLiteral("eText"));
    eText->installEventFilter(this);
    // textEdited reports the user's edits only, so the setText() in Show() does not come back
    // here.
    connect(eText, &QLineEdit::textEdited, this, [this](const QString& text) { log_.Input = text; });
    const QStyle::StandardPixmap arrows[] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowDown};
    for (int i = 0; i < 2; ++i) {
        eImage[i] = new QLabel(this);
        eImage[i]->setObjectName(QStringLiteral("eImage%1").arg(i));
        eImage[i]->setPixmap(style()->standardIcon(arrows[i]).pixmap(16, 16));
        eImage[i]->resize(16, 16);
        eImage[i]->hide();
    }

    log_.CloseConsole = [this] { emit CloseConsole(); };
    log_.Message = [this](const QString& msg, const QString& param, QString& reply) {
        emit Message(msg, param, reply);
    };
    // Losing the focus to a widget outside the console closes it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // isAncestorOf() is false for the console itself, so handing the focus on to the input box
        // closes nothing. A null `now`, as when the whole application loses the focus, does close
        // it.
        if (old && isAncestorOf(old) && !(now && (now == this || isAncestorOf(now)))) emit CloseConsole();
    });
    setMaximumHeight(ConsoleLog::MaxHeight);
    resize(600, 98);
}

void kwConsoleA::AddLog(const QString& text) {
    log_.AddLog(text);
    Show();
}

void kwConsoleA::ClearLog() {
    log_.ClearLog();
    Show();
}

void kwConsoleA::ClearLastCmd() {
    log_.ClearLastCmd();
    Show();
}

void kwConsoleA::Show() {
    eLabel->setText(log_.Shown());
    eLabel->adjustSize();
    eImage[0]->setVisible(log_.MoreAbove());
    eImage[1]->setVisible(log_.MoreBelow());
    // Rewriting equal text would move the cursor while the user edits in the middle of the line.
    if (eText->text() != log_.Input) {
        eText->setText(log_.Input);
        eText->end(false);
    }
}

bool kwConsoleA::eventFilter(QObject* watched, QEvent* event) {
    if (watched == eText && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The log works on the text as it stood before this key. A key it takes is kept from the
        // input box; the others go on to normal editing.
        log_.Input = eText->text();
        if (log_.Key(key->key(), key->modifiers() & Qt::ShiftModifier)) {
            Show();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void kwConsoleA::focusInEvent(QFocusEvent*) {
    eText->setFocus();
}

void kwConsoleA::resizeEvent(QResizeEvent*) {
    const int w = width(), h = height();
    const int inputTop = std::max(h - ConsoleLog::InputHeight, 0);
    eText->setGeometry(0, inputTop, w, ConsoleLog::InputHeight);
    // The indicators stand at the right edge: one at the top, one just above the input box; when
    // the input box stands higher than one indicator both leave the view.
    const int imageLeft = w - 16;
    const int lowTop = inputTop - 16;
    eImage[0]->move(imageLeft, lowTop < 0 ? -16 : 0);
    eImage[1]->move(imageLeft, lowTop < 0 ? -16 : lowTop);
    log_.Resize(h);
    Show();
}
