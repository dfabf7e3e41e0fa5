#include "ui/windows/frmSPDisplay.h"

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
    lTest = new QLabel(this);
    lTest->setObjectName(QStringLiteral("lTest"));
    lTest->setTextFormat(Qt::PlainText); // no access keys, no markup
    lTest->setAttribute(Qt::WA_TranslucentBackground);
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(24);
    font.setBold(true);
    lTest->setFont(font);

    // The border is drawn here; the client area begins at 1, 1 of the screen. It is as wide as
    // designed where the screen allows, and as tall as the line of text needs (34 pixels designed).
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, ClientWidth + 2, ClientHeight + 2);
    client_ = QRect(1, 1, std::min(ClientWidth, area.width() - 2),
                    std::max(ClientHeight, QFontMetrics(font).height()));
    setGeometry(QRect(area.topLeft(), client_.size() + QSize(2, 2)));
    setFixedSize(size());
    lTest->setGeometry(client_.adjusted(40, 0, 0, 0));
}

void frmSPDisplay::SetText(const QString& text) {
    lTest->setText(text);
}

QString frmSPDisplay::Text() const {
    return lTest->text();
}

void frmSPDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(client_, PicturePixmap(MiniDisplayBackground, client_.size(), devicePixelRatioF()));
    painter.setPen(palette().windowText().color());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
