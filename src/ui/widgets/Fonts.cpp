/*
 * Copies the system's fixed-pitch font and sets a fractional size, hence setPointSizeF.
 */
#include "ui/widgets/Fonts.h"

#include <QFontDatabase>

QFont FixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(8.25);
    return font;
}
