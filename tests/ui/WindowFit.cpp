/*
 * Finds what is cut, hidden or overlapping in a laid-out window by comparing font measurements
 * with the room the style gives each widget. WindowFitFaults runs a Walker, which goes once over
 * the window's visible descendants, checks each against its parent and its own text, and looks
 * further into menu bars and item views. Widgets that bear text are gathered on the way and
 * compared pairwise at the end. Findings go through Fault into one shared list. Sizes are read
 * from the live widgets, so the window must be laid out before the call.
 */
#include "ui/WindowFit.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <QWidget>

namespace {

QString Name(const QWidget* widget) {
    QString name = widget->objectName();
    if (name.isEmpty()) name = QString::fromLatin1(widget->metaObject()->className());
    return name;
}

// The text a user reads: access-key marks taken out ("&&" stays one "&").
QString Shown(QString text) {
    // The doubled mark is parked as \x01 first, or remove() would take both its halves. "R&&B
    // &Mix" becomes "R\x01B &Mix", then "R\x01B Mix", then "R&B Mix".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

int WidestLine(const QFontMetrics& metrics, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

int LinesHeight(const QFontMetrics& metrics, const QString& text) {
    // The first line takes the font's height, each further one a whole line spacing. With height
    // 15 and spacing 17, three lines need 15 + 2 * 17 = 49.
    const int lines = static_cast<int>(text.count(u'\n')) + 1;
    return metrics.height() + (lines - 1) * metrics.lineSpacing();
}

// Whether `widget` lies in the scrolled contents of a scroll area (its place there is not a room).
bool InScrolledContents(const QWidget* widget, const QWidget* window) {
    // Climbs from the parent, so a viewport does not count as lying in its own contents and is
    // still checked for its place. A direct child of the window ends the loop at once.
    for (const QWidget* w = widget->parentWidget(); w && w != window; w = w->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(w->parentWidget());
        if (area && area->viewport() == w) return true;
    }
    return false;
}

// Whether the widget is one of a scroll area's own parts (bars, corner, their containers).
bool ScrollAreaPart(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QScrollBar*>(w)) return true;
    // Of a scroll area's direct children only the viewport is let through; it is where the
    // contents are shown.
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget->parentWidget());
    return area && area->viewport() != widget;
}

// Made for one pass over one window: the constructor settles the title, Faults() walks and returns
// the list. The list is not cleared in between, so a second Faults() call would report everything
// twice.
class Walker {
public:
    Walker(const QWidget* window, const QStringList& userRows) : window_(window), userRows_(userRows) {
        title_ = window->windowTitle().trimmed().isEmpty() ? Name(window) : window->windowTitle();
    }

    QStringList Faults() {
        std::vector<const QWidget*> texts;
        for (const QWidget* w : window_->findChildren<QWidget*>()) {
            // isWindow() leaves out dialogs and popups that are children of this window but stand
            // on their own; their places are not relative to it.
            if (w->isWindow() || !w->isVisibleTo(window_) || InScrolledContents(w, window_) ||
                ScrollAreaPart(w))
                continue;
            if (w->width() <= 0 || w->height() <= 0) continue; // laid out to nothing: not shown
            Contained(w);
            if (CheckText(w)) texts.push_back(w);
            if (const auto* bar = qobject_cast<const QMenuBar*>(w)) MenuBar(bar);
            if (const auto* view = qobject_cast<const QAbstractItemView*>(w)) ItemView(view);
        }
        // Runs after the walk, because it needs the full set of texts to pair them.
        Overlaps(texts);
        return faults_;
    }

private:
    void Fault(const QWidget* w, const QString& text, const QString& what) {
        // All four values go into a single arg() call. Chained calls would take a "%1" inside a
        // widget's text for a placeholder.
        faults_ << QStringLiteral("%1 / %2 \"%3\": %4").arg(title_, Name(w), text, what);
    }

    // Inside its parent, and so inside the window.
    void Contained(const QWidget* w) {
        const QWidget* parent = w->parentWidget();
        // geometry() is in the parent's coordinates, just as the parent's rect(), so no mapping is
        // needed. A child at x 90, 20 px wide, in a parent of 100 px reaches 110 and is reported.
        if (!parent || parent->rect().contains(w->geometry())) return;
        const QRect r = w->geometry();
        Fault(w, QString(),
              QStringLiteral("place %1,%2 %3x%4 reaches outside %5 (%6x%7)")
                  .arg(r.x())
                  .arg(r.y())
                  .arg(r.width())
                  .arg(r.height())
                  .arg(Name(parent))
                  .arg(parent->width())
                  .arg(parent->height()));
    }

    void TooSmall(const QWidget* w, const QString& text, QSize needed, QSize room) {
        // Width and height are judged apart, so one text can give two faults. An exact fit passes.
        if (needed.width() > room.width())
            Fault(w, text,
                  QStringLiteral("needs %1 px of width, has %2").arg(needed.width()).arg(room.width()));
        if (needed.height() > room.height())
            Fault(w, text,
                  QStringLiteral("needs %1 px of height, has %2").arg(needed.height()).arg(room.height()));
    }

    // Checks a text-bearing widget's text against its room; true when it bears text.
    bool CheckText(const QWidget* w) {
        // The result says only whether there is text, not whether it fits: a text reported as too
        // large still returns true and takes part in the overlap check.
        const QFontMetrics metrics = w->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || !label->pixmap().isNull()) return false;
            QRect room = label->contentsRect().marginsRemoved(
                QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
            if (label->wordWrap()) {
                // Lines break between words only: the longest word must fit the width.
                int longestWord = 0;
                // Works on a copy, as replace() changes the string in place. A line break ends a
                // word just as a space does.
                for (const QString& word : QString(text).replace(u'\n', u' ').split(u' '))
                    longestWord = std::max(longestWord, metrics.horizontalAdvance(word));
                if (longestWord > room.width())
                    Fault(
                        w, text,
                        QStringLiteral("has a word %1 px wide in %2 px").arg(longestWord).arg(room.width()));
                // heightForWidth() answers for the whole label, margins included, so it gets the
                // full width and is compared with the full height, not with room.
                const int needed = label->heightForWidth(label->width());
                if (needed > label->height())
                    Fault(w, text,
                          QStringLiteral("wraps into %1 px of height, has %2")
                              .arg(needed)
                              .arg(label->height()));
                return true;
            }
            int indent = label->indent();
            // A negative indent leaves the choice to Qt: half the width of an "x" when the label
            // has a frame, else nothing. With an "x" of 8 px a framed label loses 4 px.
            if (indent < 0) indent = label->frameWidth() > 0 ? metrics.horizontalAdvance(u'x') / 2 : 0;
            // Text centred across the label is not indented and keeps the full width.
            if (!(label->alignment() & Qt::AlignHCenter)) room.setWidth(room.width() - indent);
            TooSmall(w, text, {WidestLine(metrics, text), LinesHeight(metrics, text)}, room.size());
            return true;
        }
        if (const auto* push = qobject_cast<const QPushButton*>(w)) {
            const QString text = Shown(push->text());
            if (text.isEmpty()) return false;
            QStyleOptionButton option;
            option.initFrom(push);
            // The style gets the text with its access-key marks, as the button holds it; only the
            // measuring uses the text without them.
            option.text = push->text();
            // A style may set aside room for the default button's frame, so the option must carry
            // the same features as the real button.
            if (push->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isFlat()) option.features |= QStyleOptionButton::Flat;
            const QRect room = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
            TooSmall(w, text, {WidestLine(metrics, text), LinesHeight(metrics, text)}, room.size());
            return true;
        }
        if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
            const QString text = Shown(tool->text());
            if (text.isEmpty() || tool->toolButtonStyle() == Qt::ToolButtonIconOnly) return false;
            // The frame is taken off on both sides: a button 60 px wide with a 2 px frame leaves
            // 56 px for the text.
            const int frame = tool->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
            TooSmall(w, text, {WidestLine(metrics, text), metrics.height()},
                     tool->size() - QSize(2 * frame, 2 * frame));
            return true;
        }
        if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const auto* box = static_cast<const QAbstractButton*>(w);
            const QString text = Shown(box->text());
            if (text.isEmpty()) return false;
            // The size hint counts the mark, the gap and the caption, so its width is held against
            // the whole widget. For the height only the caption's lines are asked.
            TooSmall(w, text, {box->sizeHint().width(), LinesHeight(metrics, text)}, box->size());
            return true;
        }
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                               QStyle::SC_ComboBoxEditField, combo);
            // Measures every entry, not just the current one, since any of them may come to be
            // shown in the field.
            for (int row = 0; row < combo->count(); ++row) {
                const QString text = combo->itemText(row);
                TooSmall(w, text, {metrics.horizontalAdvance(text), metrics.height()}, field.size());
            }
            return true;
        }
        // A line edit scrolls its text, so its width is not judged, but it still counts in the
        // overlap check. Other kinds of widget bear no text here.
        return qobject_cast<const QLineEdit*>(w) != nullptr;
    }

    // Every item of the bar is shown (none folded behind the extension arrow).
    void MenuBar(const QMenuBar* bar) {
        for (QAction* action : bar->actions()) {
            if (!action->isVisible()) continue;
            const QRect place = bar->actionGeometry(action);
            // An action without a place in the bar has an empty rectangle.
            if (place.isEmpty() || !bar->rect().contains(place))
                Fault(bar, Shown(action->text()), QStringLiteral("is folded away: the bar is too narrow"));
            if (QMenu* menu = action->menu()) MenuFits(bar, menu);
        }
    }

    // A menu (and its submenus) fits on the screen.
    void MenuFits(const QMenuBar* bar, const QMenu* menu) {
        // Only the width is compared. Submenus are followed by recursion and reported under the
        // bar with their own title.
        const QScreen* screen = bar->screen();
        if (screen && menu->sizeHint().width() > screen->availableGeometry().width())
            Fault(bar, Shown(menu->title()), QStringLiteral("menu is wider than the screen"));
        for (QAction* action : menu->actions())
            if (action->menu()) MenuFits(bar, action->menu());
    }

    // A list of the player's own rows shows each row whole without side scrolling.
    void ItemView(const QAbstractItemView* view) {
        if (userRows_.contains(view->objectName()) || !view->model()) return;
        // The viewport is what remains beside the frame and a shown vertical scroll bar.
        const int room = view->viewport()->width();
        // Looks at the first column of the rows directly under the view's root.
        for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row) {
            const QModelIndex index = view->model()->index(row, 0, view->rootIndex());
            const int needed = view->sizeHintForIndex(index).width();
            if (needed > room)
                Fault(view, index.data().toString(),
                      QStringLiteral("row needs %1 px of width, the list shows %2").arg(needed).arg(room));
        }
    }

    // No two texts on top of each other (a widget inside another is not on top of it). What counts
    // is where a text is drawn: a label's lines where its alignment puts them, a check box's mark
    // and caption, the whole face of a button or a box.
    void Overlaps(const std::vector<const QWidget*>& texts) {
        for (size_t i = 0; i < texts.size(); ++i) {
            const QRect a = DrawnArea(texts[i]);
            // Starting at i + 1 takes each pair once and never a widget with itself: four texts
            // make six pairs. The fault is laid to the earlier one.
            for (size_t j = i + 1; j < texts.size(); ++j) {
                // Without this an editable combo box would be reported as lying over its own line
                // edit.
                if (texts[i]->isAncestorOf(texts[j]) || texts[j]->isAncestorOf(texts[i])) continue;
                // Areas must share a pixel: one covering x 0 to 9 and a neighbour starting at 10
                // only touch and pass.
                if (a.intersects(DrawnArea(texts[j])))
                    Fault(texts[i], Text(texts[i]),
                          QStringLiteral("lies over %1 \"%2\"").arg(Name(texts[j]), Text(texts[j])));
            }
        }
    }

    // The text quoted in an overlap fault. A line edit gives an empty string and is told by its
    // name alone.
    static QString Text(const QWidget* w) {
        if (const auto* label = qobject_cast<const QLabel*>(w)) return label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(w)) return Shown(button->text());
        if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->currentText();
        return QString();
    }

    // The part of the window where the widget's text (with its mark or frame) is drawn.
    QRect DrawnArea(const QWidget* w) const {
        // The whole face stands for wrapped labels, push and tool buttons, combo boxes and line
        // edits.
        QRect area = w->rect();
        if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->wordWrap()) {
            const QFontMetrics metrics = label->fontMetrics();
            const QSize text(WidestLine(metrics, label->text()), LinesHeight(metrics, label->text()));
            // A 40 px text aligned right in a 100 px label takes x 60 to 99, so a neighbour over
            // the empty left part is no fault. The cut with rect() keeps an oversized text to what
            // the label can paint.
            area = QStyle::alignedRect(label->layoutDirection(), label->alignment(), text,
                                       label->contentsRect()) &
                   label->rect();
        } else if (const auto* box = qobject_cast<const QAbstractButton*>(w);
                   qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            // The mark and the caption's lines, as the style places them.
            const bool radio = qobject_cast<const QRadioButton*>(w) != nullptr;
            // box is not null here: the condition admits only check boxes and radio buttons, and
            // both are abstract buttons.
            QStyleOptionButton option;
            option.initFrom(box);
            option.text = box->text();
            const QStyle* style = box->style();
            const QRect mark = style->subElementRect(
                radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &option, box);
            const QRect contents = style->subElementRect(
                radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, box);
            const QFontMetrics metrics = box->fontMetrics();
            const QString text = Shown(box->text());
            const QSize size(WidestLine(metrics, text), LinesHeight(metrics, text));
            // The union spans the gap between mark and caption too: a mark at 0 to 15 and a
            // caption at 20 to 79 give 0 to 79. alignedRect() mirrors the left alignment in a
            // right-to-left layout.
            area = (mark | QStyle::alignedRect(box->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter, size,
                                               contents)) &
                   box->rect();
        }
        // Window coordinates make areas of widgets with different parents comparable. mapTo()
        // needs window_ to be an ancestor, which holds for what findChildren() returns.
        return QRect(w->mapTo(window_, area.topLeft()), area.size());
    }

    // Not owned; the window must live as long as the Walker.
    const QWidget* window_;
    // Object names of the views ItemView() passes over.
    QStringList userRows_;
    QString title_;
    // Filled by Fault() in the order of the walk, overlaps last.
    QStringList faults_;
};

} // namespace

QStringList WindowFitFaults(const QWidget* window, const QStringList& userRows) {
    // A fresh Walker for each call keeps one window's faults out of the next one's list; an empty
    // list means nothing was found.
    return Walker(window, userRows).Faults();
}
