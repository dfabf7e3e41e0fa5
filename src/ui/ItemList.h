// The arithmetic of the item list control kwMenuA: a column of items (a picture with its caption
// below), one of them current, scrolled by whole items when they do not fit. The control draws
// what this says and raises ItemClick where these functions say so.
#pragma once

#include <QRect>

class ItemList {
public:
    int ItemCount() const { return count_; }
    int CurrentItem() const { return current_; }
    int TopItem() const { return top_; }
    int VisibleItems() const { return visible_; }
    int TextHeight() const { return textHeight_; }
    int PictureSize() const { return pictureSize_; }
    int ItemGap() const { return itemGap_; }

    // The control's new size: the visible count follows.
    void Resize(int width, int height);
    // Sets the number of items; item 0 becomes current (no ItemClick).
    void SetItemCount(int count);
    // The CurrentItem property: false (and nothing changes) when `index` is the current item or
    // not an item; otherwise `index` becomes current and scrolled into view, and ItemClick follows.
    bool SetCurrentItem(int index);
    // A choice by mouse or key: `index` becomes current when it is not yet; ItemClick follows
    // whenever this returns true (also for the item that already was current).
    bool Choose(int index);
    // The item the Up (-1) or Down (+1) key chooses, or -1 when the key does nothing.
    int KeyTarget(int step) const;
    void SetTextHeight(int height);
    // The scroll buttons: one item up or down when there is more to see that way.
    void ScrollUp();
    void ScrollDown();

    QRect PicturePlace(int index) const;
    QRect CaptionPlace(int index) const;
    bool UpButtonVisible() const { return top_ > 0; }
    bool DownButtonVisible() const { return count_ > 0 && top_ != count_ - visible_; }

private:
    int Pitch() const { return itemGap_ + pictureSize_ + textHeight_; }
    void Mark(int index);
    void ScrollTo(int top);
    void CountVisible();

    int count_ = 0;
    int current_ = 0;
    int textHeight_ = 16;
    int pictureSize_ = 32;
    int itemGap_ = 16;
    int top_ = 0;
    int visible_ = 0;
    int width_ = 0;
    int height_ = 0;
};
