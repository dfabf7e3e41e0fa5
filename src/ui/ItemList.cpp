/*
 * Keeps the current item, the first item in view and the number that fit consistent with one
 * another. Changes of size, text height or count go through CountVisible, choices go through Mark,
 * and both move `top_` by ScrollTo, which checks no range itself. The two Place functions turn an
 * index into pixels relative to `top_`.
 */
#include "ui/ItemList.h"

#include <algorithm>

void ItemList::Resize(int width, int height) {
    width_ = width;
    height_ = height;
    CountVisible();
}

void ItemList::SetItemCount(int count) {
    count_ = std::max(count, 0);
    current_ = 0;
    // Counted first: marking item 0 against the old count could scroll it out of view.
    CountVisible();
    if (count_ > 0) Mark(0);
}

bool ItemList::SetCurrentItem(int index) {
    if (index == current_ || index < 0 || index >= count_) return false;
    current_ = index;
    Mark(index);
    return true;
}

bool ItemList::Choose(int index) {
    if (index < 0 || index >= count_) return false;
    if (index != current_) {
        current_ = index;
        Mark(index);
    }
    return true;
}

int ItemList::KeyTarget(int step) const {
    // The keys don't wrap: a step past either end gives -1.
    if (count_ <= 0) return -1;
    const int target = current_ + step;
    return target >= 0 && target < count_ ? target : -1;
}

void ItemList::SetTextHeight(int height) {
    if (height == textHeight_) return;
    textHeight_ = height;
    CountVisible();
}

void ItemList::ScrollUp() {
    if (top_ > 0) ScrollTo(top_ - 1);
}

void ItemList::ScrollDown() {
    if (count_ > 0 && top_ != count_ - visible_) ScrollTo(top_ + 1);
}

// Scrolls as little as possible. With 10 items, 4 in view and top 0, marking item 3 scrolls to 3 -
// 4 + 2 = 1, so item 4 shows too.
void ItemList::Mark(int i) {
    // With room for more than two items, a neighbour of a middle item stays in view as well.
    if (visible_ > 2 && i > 0 && i < count_ - 1) {
        if (i < top_ + 1)
            ScrollTo(i - 1);
        else if (i > top_ + visible_ - 2)
            ScrollTo(i - visible_ + 2);
    } else if (i < top_) {
        ScrollTo(i);
    } else if (i > top_ + visible_ - 1) {
        ScrollTo(i - visible_ + 1);
    }
}

void ItemList::ScrollTo(int top) {
    top_ = top;
}

void ItemList::CountVisible() {
    // By default an item takes 64 pixels, so a height of 300 gives (300 - 16) / 64 = 4.
    int v = (height_ - textHeight_) / Pitch();
    if (count_ < v)
        v = count_;
    else if (v < 1)
        v = 1;
    visible_ = v;
    // Closes a gap at the end: with 10 items and top 8, room for 4 pulls the top back to 6.
    if (v >= count_)
        ScrollTo(0);
    else if (top_ + v > count_)
        ScrollTo(count_ - v);
}

QRect ItemList::PicturePlace(int index) const {
    const int top = Pitch() * (index - top_) + itemGap_;
    return {(width_ - pictureSize_) / 2, top, pictureSize_, pictureSize_};
}

QRect ItemList::CaptionPlace(int index) const {
    // `QRect::bottom` is the last row inside the picture, so one more puts the caption directly
    // below.
    return {6, PicturePlace(index).bottom() + 1, width_ - 12, textHeight_};
}
