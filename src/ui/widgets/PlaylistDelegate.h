// Rows of the playlist view: as the default, but at least as wide as the playlist's horizontal
// extent, so that the view scrolls sideways to the end of the longest row. A row with a playing
// time (LengthRole) shows it at the right edge of what the view shows, its text ending before it.
#pragma once

#include <QStyledItemDelegate>

class PlaylistDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    int Extent = 0; // pixels
};
