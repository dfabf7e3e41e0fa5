/*
 * Draws a playlist row in two parts: the item's text, and its playing time pinned to the right
 * edge of what is visible. A row whose LengthRole text is empty goes to the default painting
 * unchanged. Otherwise the background, the shortened text, the time and the focus frame are drawn
 * one after another, each over the last. Extent, set from outside, widens the size hint and so the
 * range the view can scroll sideways.
 */
#include "ui/widgets/PlaylistDelegate.h"

#include "playlist/Playlist.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QPainter>

QSize PlaylistDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(std::max(size.width(), Extent));
    return size;
}

void PlaylistDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QString length = index.data(Playlist::LengthRole).toString();
    if (length.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The caller's option is const, and initStyleOption fills the copy with the item's own text,
    // font and state.
    QStyleOptionViewItem row = option;
    initStyleOption(&row, index);
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    // The row's background over its whole width, then its text up to the time's column.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, painter, view);
    const auto* area = qobject_cast<const QAbstractScrollArea*>(view);
    const int visibleRight =
        area ? std::min(option.rect.right(), area->viewport()->width() - 1) : option.rect.right();
    const QFontMetrics metrics(row.font);
    const int gap = metrics.horizontalAdvance(u' ');
    const int lengthWidth = metrics.horizontalAdvance(length);
    QStyleOptionViewItem text = row;
    // One gap stays free on each side of the time: with visibleRight 199, a time 30 wide and a gap
    // of 4, the text ends at 161 and the time starts at 165.
    text.rect.setRight(visibleRight - lengthWidth - 2 * gap);
    // The focus frame is drawn last around the whole row, not around the shortened text.
    text.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &text, painter, view);
    const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (row.state & QStyle::State_Active) ? QPalette::Active
                                                                            : QPalette::Inactive;
    painter->save();
    painter->setFont(row.font);
    painter->setPen(row.palette.color(group, (row.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                  : QPalette::Text));
    const QRect lengthPlace(visibleRight - lengthWidth - gap, option.rect.top(), lengthWidth,
                            option.rect.height());
    painter->drawText(lengthPlace, Qt::AlignRight | Qt::AlignVCenter, length);
    painter->restore();
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(row);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, view);
    }
}
