/*
 * Lays a small box with a given text over the bottom right corner of the list. The box is painted
 * after the rows, so it covers them, and an empty text leaves it out.
 */
#include "ui/widgets/PlaylistView.h"

#include <QPainter>

void PlaylistView::SetSelectionTotal(const QString& text) {
    if (text == selectionTotal_) return;
    selectionTotal_ = text;
    viewport()->update();
}

void PlaylistView::paintEvent(QPaintEvent* event) {
    QListView::paintEvent(event);
    if (selectionTotal_.isEmpty()) return;
    QPainter painter(viewport());
    const QFontMetrics metrics(font());
    const int margin = metrics.horizontalAdvance(u' ');
    QRect box(0, 0, metrics.horizontalAdvance(selectionTotal_) + 2 * margin, metrics.height() + 2);
    // Anchored to the viewport, the box keeps its place while the rows scroll.
    box.moveBottomRight(viewport()->rect().bottomRight() - QPoint(1, 1));
    painter.fillRect(box, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(box.adjusted(0, 0, -1, -1));
    painter.drawText(box, Qt::AlignCenter, selectionTotal_);
}
