// The player's pictures and icons (resources/pictures/N.svg, numbered like the texts), drawn at
// the size a control needs.
#pragma once

#include <QIcon>
#include <QLabel>
#include <QPixmap>
#include <QSize>

bool PictureExists(int number);
// The picture drawn at `size` (device-independent pixels, sharp on high-dpi screens).
QPixmap PicturePixmap(int number, QSize size, qreal devicePixelRatio = 1.0);
// The picture as an icon for window, tray and menus.
QIcon PictureIcon(int number);
// Shows the picture on the label at `size`; drawn only when the label does not show that picture at
// that size already.
void ShowLabelPicture(QLabel* label, int number, QSize size);
