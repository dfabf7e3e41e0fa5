// What a user cannot read in a shown window: a text whose colour stands too little apart from the
// background it is drawn on, measured on the window's picture as the WCAG does (a contrast ratio of
// at least 4.5:1 for normal text). Disabled controls are left out, as the WCAG leaves them, and so is
// text in the desktop's own colours for a selection (its Highlight and HighlightedText).
#pragma once

#include <QImage>
#include <QStringList>

class QWidget;

// One line per text that does not stand out, naming the window, the widget, its text and the
// ratio. `picture` is the window as drawn (QWidget::render), at its device pixel ratio: drawn at
// four times the size, the stem of a thin glyph ("|") shows its full colour.
QStringList TextContrastFaults(const QWidget* window, const QImage& picture);

// The WCAG contrast ratio of two colours (1 to 21).
double ContrastRatio(QRgb a, QRgb b);
