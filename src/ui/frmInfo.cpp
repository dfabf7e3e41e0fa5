/*
 * Builds one fixed-size dialog and switches it between splash, failure state and about window.
 * ShowFailure, ShowAbout and the retry button set failed_ and promo_; Close reads them, together
 * with ending_, to choose between hiding, ending the program and staying open. The second button,
 * Esc and the window's close box all go through Close, so the rule for closing is kept in one
 * place.
 */
#include "ui/frmInfo.h"

#include "base/TextTable.h"
#include "ui/VersionLine.h"
#include "ui/widgets/MakeFlat.h"
#include "ui/widgets/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QScreen>

namespace {

// Plain text format makes characters such as "<" in a text appear as they are instead of being
// read as markup.
QLabel* Label(QWidget* parent, int index, QRect place, Qt::Alignment alignment, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lLabel%1").arg(index));
    label->setGeometry(place);
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

frmInfo::frmInfo(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral(" ")); // the splash has no caption of its own
    setWindowIcon(PictureIcon(100));
    setFixedSize(334, 156);
    // White with black text, whatever the desktop's colours.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ePic0"));
    icon->setGeometry(16, 14, 32, 32);
    icon->setPixmap(PicturePixmap(100, QSize(32, 32), devicePixelRatioF()));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop, centre = Qt::AlignHCenter | Qt::AlignTop;
    lLabel[0] = Label(this, 0, {56, 8, 273, 15}, left, true);
    lLabel[1] = Label(this, 1, {56, 24, 273, 33}, left, false);
    lLabel[2] = Label(this, 2, {8, 56, 321, 41}, centre, false);
    lLabel[4] = Label(this, 4, {8, 96, 321, 15}, centre, true);
    // Label 3 is the status line that SetStatus and ShowFailure write and a retry clears.
    lLabel[3] = Label(this, 3, {8, 132, 233, 17}, Qt::AlignLeft | Qt::AlignVCenter, true);
    lLabel[0]->setText(PlayerVersionLine());
    lLabel[1]->setText(Text(122) + u'\n' + Text(123));
    lLabel[2]->setText(Text(124));
    lLabel[4]->setText(Text(125));
    // A decorative strip above the status line.
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("ePic1"));
    strip->setGeometry(0, 116, 331, 8);
    // Painted with the palette: a style sheet would bring the style sheet machinery into the start.
    QLinearGradient fade(0, 0, 1, 0);
    // Coordinates run from 0 to 1 over the filled area, so the stop at 0.6 lies about 199 pixels
    // into the 331 pixel strip.
    fade.setCoordinateMode(QGradient::ObjectBoundingMode);
    fade.setColorAt(0, QColor(0x1d, 0x4f, 0x91));
    fade.setColorAt(0.6, QColor(0x3a, 0x8f, 0xd6));
    fade.setColorAt(1, Qt::white);
    QPalette stripColours = strip->palette();
    stripColours.setBrush(QPalette::Window, fade);
    strip->setPalette(stripColours);
    // Without this the label would not paint its Window brush and the gradient would not appear.
    strip->setAutoFillBackground(true);

    for (int i = 0; i < 2; ++i) {
        eButton[i] = new QPushButton(Text(128 + i), this);
        eButton[i]->setObjectName(QStringLiteral("eButton%1").arg(i));
        // The buttons start at x 160 and 248; with a width of 81 that leaves 7 pixels between
        // them.
        eButton[i]->setGeometry(160 + 88 * i, 128, 81, 25);
        eButton[i]->hide();
    }
    // "&Retry" takes Enter; Esc is the cancel key (reject).
    eButton[0]->setDefault(true);
    // Push buttons in a dialog are auto-default, so with the focus on it this one would otherwise
    // take over Enter.
    eButton[1]->setAutoDefault(false);
    connect(eButton[0], &QPushButton::clicked, this, [this] {
        lLabel[3]->clear();
        setWindowTitle(QString());
        eButton[0]->hide();
        eButton[1]->hide();
        // The failure state is reset before OnRetry runs, because the callback may fail again and
        // call ShowFailure; resetting afterwards would wipe out the new failure.
        failed_ = false;
        SetTopmost(true);
        if (OnRetry) OnRetry();
    });
    connect(eButton[1], &QPushButton::clicked, this, &frmInfo::Close);
}

void frmInfo::SetStatus(const QString& text) {
    lLabel[3]->setText(text);
}

void frmInfo::SetTopmost(bool topmost) {
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    // Qt hides a window when its flags change, so it has to be shown again. This also means that
    // SetTopmost shows a window that was hidden before.
    show();
}

void frmInfo::ShowFailure(const QString& caption, const QString& status) {
    setWindowTitle(caption);
    lLabel[3]->setText(status);
    failed_ = true;
    promo_ = false;
    eButton[0]->show();
    eButton[1]->show();
    // Comes last because it also shows the window, by then with the failure texts and buttons in
    // place.
    SetTopmost(false);
}

void frmInfo::ShowAbout(bool promo, QChar place) {
    promo_ = promo;
    failed_ = false;
    eButton[0]->hide();
    eButton[1]->setVisible(!promo);
    setWindowTitle(Text(100));
    // The window is shown before it is placed, since frameGeometry includes the window frame only
    // once there is one.
    if (promo)
        SetTopmost(true);
    else
        show();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint at = pos();
    // The digits lie as on a numeric keypad: 7, 8, 9 at the top and 1, 2, 3 at the bottom. On an
    // available area 1920 wide starting at 0, a frame 340 wide with '9' goes to x 1580, y 0. '8'
    // changes only y, and '5' or another character leaves the position alone.
    if (place == u'1' || place == u'4' || place == u'7') at.setX(screen.left());
    if (place == u'3' || place == u'6' || place == u'9')
        at.setX(screen.left() + screen.width() - frameGeometry().width());
    if (place == u'7' || place == u'8' || place == u'9') at.setY(screen.top());
    if (place == u'1' || place == u'2' || place == u'3')
        at.setY(screen.top() + screen.height() - frameGeometry().height());
    move(at);
}

void frmInfo::CloseSplash() {
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    hide();
}

void frmInfo::MakeButtonsFlat() {
    MakeFlat(eButton[0]);
    MakeFlat(eButton[1]);
}

void frmInfo::Unload() {
    // Set first, so that a Close arriving later only hides the window and does not call OnEnd,
    // even after a failure.
    ending_ = true;
    hide();
}

void frmInfo::Close() {
    if (ending_) {
        hide();
    } else if (failed_) {
        // Marked before OnEnd is called, so a second Close during the shutdown takes the first
        // branch and does not end the program twice.
        ending_ = true;
        hide();
        if (OnEnd)
            OnEnd();
        else
            QApplication::quit();
    } else if (!promo_) {
        // With promo_ set neither branch applies and the window stays open; the caller takes it
        // away with CloseSplash or Unload.
        hide();
    }
}

// Esc: the cancel button's key.
void frmInfo::reject() {
    // QDialog::reject is not called, since it would hide the window even in the promo state.
    Close();
}

void frmInfo::closeEvent(QCloseEvent* event) {
    Close();
    // Accepts the event only if Close did hide the window; otherwise it is ignored and the window
    // stays.
    event->setAccepted(isHidden());
}
