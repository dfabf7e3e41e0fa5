// Rows of the playlist view: as the default, but at least as wide as the playlist's horizontal
// extent, so that the view scrolls sideways to the end of the longest row.
#pragma once

#include <QStyledItemDelegate>

class PlaylistDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(std::max(size.width(), Extent));
        return size;
    }
    int Extent = 0; // pixels
};
