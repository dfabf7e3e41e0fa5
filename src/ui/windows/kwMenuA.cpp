/*
 * Shows an ItemList as pairs of labels, a picture and a caption per item. The list decides places,
 * current item and scroll state; the widget feeds it counts, sizes and choices, and Show() applies
 * the result to the labels and both scroll buttons. Mouse releases and arrow keys end in Choose(),
 * programs call SetCurrentItem(), and both raise ItemClick only when the list accepts the index.
 * SetItemCount() has to come before SetItem(), which ignores indexes beyond the count.
 */
#include "ui/windows/kwMenuA.h"

#include "ui/widgets/Pictures.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

kwMenuA::kwMenuA(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    for (int i = 0; i < 2; ++i) {
        buttons_[i] = new QToolButton(this);
        buttons_[i]->setText(QStringLiteral("..."));
        buttons_[i]->resize(17, 17);
        // A click on a scroll button must not take the focus, or the current item would lose its
        // highlight colours.
        buttons_[i]->setFocusPolicy(Qt::NoFocus);
        buttons_[i]->hide();
    }
    connect(buttons_[0], &QToolButton::clicked, this, [this] {
        items_.ScrollUp();
        Show();
    });
    connect(buttons_[1], &QToolButton::clicked, this, [this] {
        items_.ScrollDown();
        Show();
    });
}

void kwMenuA::SetItemCount(int count) {
    // Label pairs are added but never removed, and both vectors grow together. Going from 5 items
    // to 3 hides pairs 3 and 4; going back to 5 shows them again with their old content until
    // SetItem() replaces it.
    while (static_cast<int>(pictures_.size()) < count) {
        auto* picture = new QLabel(this);
        picture->setAlignment(Qt::AlignCenter);
        picture->installEventFilter(this);
        auto* caption = new QLabel(this);
        caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        caption->setWordWrap(true);
        caption->setAutoFillBackground(true);
        // Painted in the colours Show() gives it, not in the list's own Base role it would inherit.
        caption->setBackgroundRole(QPalette::Window);
        caption->setForegroundRole(QPalette::WindowText);
        caption->installEventFilter(this);
        pictures_.push_back(picture);
        captions_.push_back(caption);
    }
    // The labels must exist by now, because Show() indexes them up to the list's item count.
    items_.SetItemCount(count);
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        const bool shown = static_cast<int>(i) < count;
        pictures_[i]->setVisible(shown);
        captions_[i]->setVisible(shown);
    }
    Show();
}

void kwMenuA::SetItem(int index, const QString& caption, int pictureResId, const QString& toolTip) {
    if (index < 0 || index >= items_.ItemCount()) return;
    captions_[index]->setText(caption);
    const int size = items_.PictureSize();
    // Rendered for the pixel ratio of this moment; Show() moves the label but does not render the
    // picture again.
    pictures_[index]->setPixmap(PicturePixmap(pictureResId, {size, size}, devicePixelRatioF()));
    pictures_[index]->setToolTip(toolTip);
    captions_[index]->setToolTip(toolTip);
}

void kwMenuA::SetCurrentItem(int index) {
    if (!items_.SetCurrentItem(index)) return;
    // Placed and coloured before the signal, so a handler already finds the new current item on
    // screen.
    Show();
    emit ItemClick(index);
}

void kwMenuA::SetTextHeight(int height) {
    items_.SetTextHeight(height);
    Show();
}

void kwMenuA::Choose(int index) {
    if (!items_.Choose(index)) return;
    Show();
    emit ItemClick(index);
}

void kwMenuA::Show() {
    for (int i = 0; i < items_.ItemCount(); ++i) {
        pictures_[i]->setGeometry(items_.PicturePlace(i));
        // Captions grow downwards to hold every line their words wrap into.
        QRect caption = items_.CaptionPlace(i);
        caption.setHeight(std::max(caption.height(), captions_[i]->heightForWidth(caption.width())));
        captions_[i]->setGeometry(caption);
        QPalette colours = palette();
        QPalette::ColorRole back = QPalette::Base, text = QPalette::Text;
        if (i == items_.CurrentItem()) {
            back = hasFocus() ? QPalette::Highlight : QPalette::Button;
            text = hasFocus() ? QPalette::HighlightedText : QPalette::ButtonText;
        }
        // Captions paint with Window and WindowText, so the chosen colours are copied into these
        // two roles of a palette of their own. The current item without the focus, for example,
        // gets the Button and ButtonText colours there.
        colours.setColor(QPalette::Window, palette().color(back));
        colours.setColor(QPalette::WindowText, palette().color(text));
        captions_[i]->setPalette(colours);
    }
    buttons_[0]->move(width() - buttons_[0]->width() - 3, 0);
    buttons_[1]->move(width() - buttons_[1]->width() - 3, height() - buttons_[1]->height() - 3);
    buttons_[0]->setVisible(items_.UpButtonVisible());
    buttons_[1]->setVisible(items_.DownButtonVisible());
    // Item labels are created after the buttons and would otherwise be stacked above them.
    buttons_[0]->raise();
    buttons_[1]->raise();
}

void kwMenuA::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    items_.Resize(width(), height());
    Show();
}

void kwMenuA::keyPressEvent(QKeyEvent* event) {
    const int step = event->key() == Qt::Key_Up ? -1 : event->key() == Qt::Key_Down ? 1 : 0;
    if (step == 0) return QWidget::keyPressEvent(event);
    const int target = items_.KeyTarget(step);
    // A negative target means there is nothing to move to; the arrow key is consumed all the same.
    if (target >= 0) Choose(target);
}

void kwMenuA::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The current caption's colours depend on hasFocus(), so each focus change needs a new pass.
    Show();
}

void kwMenuA::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    Show();
}

bool kwMenuA::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        setFocus(Qt::MouseFocusReason);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        // Released over the picture or caption it was pressed on.
        auto* label = static_cast<QLabel*>(watched);
        // Qt delivers the release to the label that got the press, wherever the pointer is by
        // then, so a release outside its rectangle cancels the choice.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (label->rect().contains(mouse->position().toPoint())) {
            for (int i = 0; i < items_.ItemCount(); ++i)
                if (pictures_[i] == label || captions_[i] == label) Choose(i);
        }
    }
    return QWidget::eventFilter(watched, event);
}
