#include "ui/widgets/Pictures.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {
QString PicturePath(int number) {
    return QStringLiteral(":/pictures/%1.svg").arg(number);
}
} // namespace

bool PictureExists(int number) {
    return QFile::exists(PicturePath(number));
}

QPixmap PicturePixmap(int number, QSize size, qreal devicePixelRatio) {
    QSvgRenderer renderer(PicturePath(number));
    if (!renderer.isValid() || size.isEmpty()) return {};
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon PictureIcon(int number) {
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64})
        icon.addPixmap(PicturePixmap(number, QSize(side, side)));
    return icon;
}
