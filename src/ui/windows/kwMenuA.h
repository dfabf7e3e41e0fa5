// The item list control: a column of items, each a picture with its caption below, one of them
// current (marked in highlight colours while the control has the focus, in button colours
// otherwise). It scrolls by whole items with two small buttons when the items do not fit, and
// raises ItemClick for every choice by mouse, key or program.
#pragma once

#include "ui/ItemList.h"

#include <QWidget>
#include <vector>

class QLabel;
class QToolButton;

class kwMenuA : public QWidget {
    Q_OBJECT
public:
    explicit kwMenuA(QWidget* parent = nullptr);

    void SetItemCount(int count);
    // Caption, picture and tool tip of item `index`; ignored past the last item.
    void SetItem(int index, const QString& caption, int pictureResId, const QString& toolTip = QString());
    // Makes `index` current and raises ItemClick, unless it is current already or not an item.
    void SetCurrentItem(int index);
    void SetTextHeight(int height);
    const ItemList& Items() const { return items_; }
    // The child controls, for the window tests.
    QLabel* Picture(int index) const { return pictures_.at(index); }
    QLabel* Caption(int index) const { return captions_.at(index); }
    QToolButton* ScrollButton(int index) const { return buttons_[index]; }

signals:
    void ItemClick(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Choose(int index);
    // Places every item as the list says and colours the captions.
    void Show();

    ItemList items_;
    std::vector<QLabel*> pictures_;
    std::vector<QLabel*> captions_;
    QToolButton* buttons_[2] = {};
};
