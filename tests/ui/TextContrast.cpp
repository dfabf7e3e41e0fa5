/*
 * Measures on a window's picture how far each widget's text stands apart from its background.
 * TextContrastFaults walks the window's descendants: ShownText yields the text and drops widgets
 * without one, TextArea narrows the pixels to look at, and ContrastRatio, through Luminance,
 * weighs the colours found there. The picture has to carry the device pixel ratio it was drawn at,
 * since that alone turns widget coordinates into pixels.
 */
#include "ui/TextContrast.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>
#include <cmath>
#include <map>

namespace {

double Linear(int channel) {
    // Undoes the sRGB curve. Channel 10 (0.039) is still on the straight part near black, channel
    // 11 (0.043) already on the power curve; 0 gives 0 and 255 gives 1.
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(QRgb colour) {
    return 0.2126 * Linear(qRed(colour)) + 0.7152 * Linear(qGreen(colour)) + 0.0722 * Linear(qBlue(colour));
}

// The part of the widget its text is drawn in (a check box's box is not text).
QRect TextArea(const QWidget* widget) {
    if (const auto* box = qobject_cast<const QCheckBox*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    }
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        return radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    // Inside frames and button bevels.
    return widget->rect().adjusted(3, 3, -3, -3);
}

QString ShownText(const QWidget* widget) {
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return edit->text();
    return {};
}

} // namespace

double ContrastRatio(QRgb a, QRgb b) {
    // The order of the colours does not matter. The 0.05 keeps black from dividing by zero: white
    // on black is 1.05 / 0.05 = 21, a colour on itself 1.
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QStringList TextContrastFaults(const QWidget* window, const QImage& picture) {
    QStringList faults;
    const qreal ratio = picture.devicePixelRatio();
    for (const QWidget* widget : window->findChildren<const QWidget*>()) {
        const QString text = ShownText(widget);
        if (text.trimmed().isEmpty() || !widget->isVisibleTo(window) || !widget->isEnabled()) continue;
        const QRect area(widget->mapTo(window, TextArea(widget).topLeft()) * ratio,
                         TextArea(widget).size() * ratio);
        // Cut to the picture, because pixel() may only be asked for places inside it.
        const QRect seen = area.intersected(picture.rect());
        if (seen.width() < 2 || seen.height() < 2) continue;
        // The background is the colour most pixels have; the text is the pixel farthest from it
        // (the core of a glyph, past its smoothed edges).
        std::map<QRgb, int> counts;
        for (int y = seen.top(); y <= seen.bottom(); ++y)
            for (int x = seen.left(); x <= seen.right(); ++x)
                ++counts[picture.pixel(x, y) | 0xFF000000];
        QRgb background = 0;
        int most = 0;
        // The map runs in ascending colour order and the comparison is strict, so on a tie the
        // lowest colour value wins.
        for (const auto& [colour, count] : counts)
            if (count > most) {
                most = count;
                background = colour;
            }
        // 1 is a colour's ratio to itself: an area of one flat colour stays at 1 and is reported
        // as 1.00:1.
        double best = 1;
        QRgb textColour = background;
        for (const auto& [colour, count] : counts)
            if (const double contrast = ContrastRatio(colour, background); contrast > best) {
                best = contrast;
                textColour = colour;
            }
        // The desktop's own pair for what is selected (every program's selected rows show it) is
        // the desktop's choice, not the player's.
        const QPalette& palette = widget->palette();
        // Both halves must hold: the background is exactly Highlight, and the text lies within a
        // ratio of 1.2 of HighlightedText.
        if ((background | 0xFF000000) == (palette.color(QPalette::Highlight).rgb() | 0xFF000000) &&
            ContrastRatio(textColour, palette.color(QPalette::HighlightedText).rgb()) < 1.2)
            continue;
        if (best < 4.5)
            faults << QStringLiteral("%1: %2 \"%3\": contrast %4:1")
                          .arg(window->objectName(),
                               widget->objectName().isEmpty()
                                   ? QString::fromLatin1(widget->metaObject()->className())
                                   : widget->objectName(),
                               text.left(40))
                          .arg(best, 0, 'f', 2);
    }
    return faults;
}
