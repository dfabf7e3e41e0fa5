/*
 * Shows one line of large text in a small frameless window at the top left of the primary screen,
 * without taking the focus. The constructor fixes the size and places the label; SetText then
 * changes only the label, while paintEvent draws the background picture and the border behind it.
 */
#include "ui/frmSPDisplay.h"

#include "ui/widgets/Pictures.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {
// The picture behind the text (the player's icon is picture 100).
constexpr int MiniDisplayBackground = 101;
} // namespace

frmSPDisplay::frmSPDisplay(bool topmost) {
    setObjectName(QStringLiteral("frmSPDisplay"));
    Qt::WindowFlags flags = Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus;
    if (topmost) flags |= Qt::WindowStaysOnTopHint;
    setWindowFlags(flags);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The border is drawn here; the client area begins at 1, 1 of the screen.
    const QPoint corner =
        QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().topLeft() : QPoint();
    // Two extra pixels each way leave one for the border on every side. setFixedSize then locks
    // this size, so it has to follow.
    setGeometry(QRect(corner, QSize(ClientWidth + 2, ClientHeight + 2)));
    setFixedSize(size());

    lTest = new QLabel(this);
    lTest->setObjectName(QStringLiteral("lTest"));
    lTest->setTextFormat(Qt::PlainText); // no access keys, no markup
    lTest->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(24);
    font.setBold(true);
    lTest->setFont(font);
    // Offsets count from the client corner at 1, 1: the text starts 40 pixels in and one pixel up,
    // at 41, 0.
    lTest->setGeometry(1 + 40, 1 - 1, 1600, 36);
}

void frmSPDisplay::SetText(const QString& text) {
    lTest->setText(text);
}

QString frmSPDisplay::Text() const {
    return lTest->text();
}

void frmSPDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect client(1, 1, ClientWidth, ClientHeight);
    // The fill stays visible if the picture can't be loaded, as PicturePixmap then returns an
    // empty pixmap.
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(client, PicturePixmap(MiniDisplayBackground, client.size(), devicePixelRatioF()));
    painter.setPen(palette().windowText().color());
    // A one-pixel pen draws a rectangle one pixel wider and higher than given, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
