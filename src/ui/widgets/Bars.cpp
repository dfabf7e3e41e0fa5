/*
 * Paints a value as a filled bar or as a knob, and reports left-button positions through
 * OnLeftButton. The mouse never changes value_ here: the bar moves only when the owner answers
 * with SetValue.
 */
#include "ui/widgets/Bars.h"

#include "ui/widgets/Pictures.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

Bar::Bar(Kind kind, QWidget* parent) : QWidget(parent), kind_(kind) {
    if (kind_ == Kind::Volume) knob_ = PicturePixmap(240, QSize(3, 9), devicePixelRatioF());
}

void Bar::SetValue(int value) {
    if (value == value_) return;
    value_ = value;
    update();
}

void Bar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (kind_ == Kind::Position) {
        painter.fillRect(rect(), palette().base());
        painter.fillRect(QRect(0, 0, std::clamp(value_, 0, width()), height()), palette().highlight());
        painter.setPen(palette().mid().color());
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        painter.fillRect(rect(), palette().dark());
        // The whole knob stays inside: with a width of 50 and a knob of 3, its left edge stops at
        // 47. The inner max keeps the upper limit from going below 0, which clamp does not allow.
        painter.drawPixmap(std::clamp(value_, 0, std::max(width() - knob_.width(), 0)), 0, knob_);
    }
}

void Bar::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && OnLeftButton) OnLeftButton(event->position().toPoint().x());
}

void Bar::mouseMoveEvent(QMouseEvent* event) {
    // Dragging moves the volume knob along; the position bar seeks on a press only.
    if (kind_ == Kind::Volume && (event->buttons() & Qt::LeftButton) && OnLeftButton)
        OnLeftButton(event->position().toPoint().x());
}
