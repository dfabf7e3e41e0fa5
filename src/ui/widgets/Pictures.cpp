#include "ui/widgets/Pictures.h"

#include <QFile>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <memory>

namespace {

QString PicturePath(int number) {
    return QStringLiteral(":/pictures/%1.svg").arg(number);
}

// Each picture is read and parsed once, the first time it is drawn; the pictures are few and small.
QSvgRenderer& Renderer(int number) {
    static std::map<int, std::unique_ptr<QSvgRenderer>> renderers;
    auto& renderer = renderers[number];
    if (!renderer) renderer = std::make_unique<QSvgRenderer>(PicturePath(number));
    return *renderer;
}

// The sizes an icon offers the desktop (window frames and task bars pick one of them).
const QList<QSize>& IconSizes() {
    static const QList<QSize> sizes{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}};
    return sizes;
}

// An icon that draws the picture at a size only when that size is first asked for.
class PictureIconEngine : public QIconEngine {
public:
    explicit PictureIconEngine(int number) : number_(number) {}

    // Pictures for other modes (a disabled icon) are not needed: the player shows its icons only
    // on its window and in the tray.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override {
        auto& drawn = drawn_[{size.width(), size.height()}];
        if (drawn.isNull()) drawn = PicturePixmap(number_, size);
        return drawn;
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return IconSizes(); }
    QIconEngine* clone() const override { return new PictureIconEngine(number_); }
    QString key() const override { return QStringLiteral("velloria-picture"); }

private:
    int number_;
    std::map<std::pair<int, int>, QPixmap> drawn_;
};

} // namespace

bool PictureExists(int number) {
    return QFile::exists(PicturePath(number));
}

QPixmap PicturePixmap(int number, QSize size, qreal devicePixelRatio) {
    QSvgRenderer& renderer = Renderer(number);
    if (!renderer.isValid() || size.isEmpty()) return {};
    QPixmap pixmap(size * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

void ShowLabelPicture(QLabel* label, int number, QSize size) {
    const qreal ratio = label->devicePixelRatioF();
    const QString drawn =
        QStringLiteral("%1 %2x%3 %4").arg(number).arg(size.width()).arg(size.height()).arg(ratio);
    // Text on the label (setText) takes the place of its picture.
    if (!label->pixmap().isNull() && label->property("picture").toString() == drawn) return;
    label->setPixmap(PicturePixmap(number, size, ratio));
    label->setProperty("picture", drawn);
}

QIcon PictureIcon(int number) {
    return QIcon(new PictureIconEngine(number));
}
