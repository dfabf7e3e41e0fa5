#include "ui/windows/frmInfo.h"

#include "base/TextTable.h"
#include "ui/VersionLine.h"
#include "ui/widgets/MakeFlat.h"
#include "ui/widgets/Pictures.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The designed inner size; the window grows where its texts need more in the desktop's font.
constexpr QSize DesignedClient{334, 156};

QLabel* Label(QWidget* parent, int index, Qt::Alignment alignment, bool bold) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("lLabel%1").arg(index));
    label->setAlignment(alignment);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

frmInfo::frmInfo(QWidget* parent)
    // A title and a close box only: no minimizing or maximizing a splash or a message.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmInfo"));
    setWindowTitle(QStringLiteral(" ")); // the splash has no caption of its own
    setWindowIcon(PictureIcon(100));
    // White with black text, whatever the desktop's colours.
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    setAutoFillBackground(true);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ePic0"));
    icon->setFixedSize(32, 32);
    icon->setPixmap(PicturePixmap(100, QSize(32, 32), devicePixelRatioF()));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop, centre = Qt::AlignHCenter | Qt::AlignTop;
    lLabel[0] = Label(this, 0, left, true);
    lLabel[1] = Label(this, 1, left, false);
    lLabel[2] = Label(this, 2, centre, false);
    lLabel[4] = Label(this, 4, centre, true);
    lLabel[3] = Label(this, 3, Qt::AlignLeft | Qt::AlignVCenter, true);
    lLabel[0]->setText(PlayerVersionLine());
    lLabel[1]->setText(Text(122) + u'\n' + Text(123));
    lLabel[2]->setText(Text(124));
    lLabel[4]->setText(Text(125));
    // A decorative strip above the status line, across the whole window.
    auto* strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("ePic1"));
    strip->setFixedHeight(8);
    // Painted with the palette: a style sheet would bring the style sheet machinery into the start.
    QLinearGradient fade(0, 0, 1, 0);
    fade.setCoordinateMode(QGradient::ObjectBoundingMode);
    fade.setColorAt(0, QColor(0x1d, 0x4f, 0x91));
    fade.setColorAt(0.6, QColor(0x3a, 0x8f, 0xd6));
    fade.setColorAt(1, Qt::white);
    QPalette stripColours = strip->palette();
    stripColours.setBrush(QPalette::Window, fade);
    strip->setPalette(stripColours);
    strip->setAutoFillBackground(true);

    for (int i = 0; i < 2; ++i) {
        eButton[i] = new QPushButton(Text(128 + i), this);
        eButton[i]->setObjectName(QStringLiteral("eButton%1").arg(i));
        eButton[i]->setMinimumSize(81, 25);
        eButton[i]->hide();
    }

    // The icon beside the version and the engine line, the further lines across, the strip, and
    // the status line with the buttons to its right (never under them).
    auto* top = new QGridLayout;
    top->setContentsMargins(8, 8, 5, 0);
    top->setHorizontalSpacing(8);
    top->setVerticalSpacing(1);
    top->addWidget(icon, 0, 0, 2, 1, Qt::AlignHCenter | Qt::AlignTop);
    top->setColumnMinimumWidth(0, 40);
    top->setColumnStretch(1, 1);
    top->addWidget(lLabel[0], 0, 1);
    top->addWidget(lLabel[1], 1, 1);
    top->addWidget(lLabel[2], 2, 0, 1, 2);
    top->addWidget(lLabel[4], 3, 0, 1, 2);
    top->setRowStretch(4, 1);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(8, 4, 5, 3);
    bottom->addWidget(lLabel[3], 1);
    bottom->addWidget(eButton[0]);
    bottom->addWidget(eButton[1]);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addLayout(top, 1);
    layout->addWidget(strip);
    layout->addLayout(bottom);
    Fit();

    // "&Retry" takes Enter; Esc is the cancel key (reject).
    eButton[0]->setDefault(true);
    eButton[1]->setAutoDefault(false);
    connect(eButton[0], &QPushButton::clicked, this, [this] {
        lLabel[3]->clear();
        setWindowTitle(QString());
        eButton[0]->hide();
        eButton[1]->hide();
        failed_ = false;
        Fit();
        SetTopmost(true);
        if (OnRetry) OnRetry();
    });
    connect(eButton[1], &QPushButton::clicked, this, &frmInfo::Close);
}

void frmInfo::Fit() {
    // Wide enough for every line as written (lines wrap only beyond three quarters of the screen),
    // at least the design's size, and as tall as the texts then need.
    auto natural = [](const QLabel* label) {
        int widest = 0;
        for (const QString& line : label->text().split(u'\n'))
            widest = std::max(widest, label->fontMetrics().horizontalAdvance(line));
        return widest;
    };
    int buttons = 0;
    for (const QPushButton* button : eButton)
        if (!button->isHidden()) buttons += std::max(81, button->sizeHint().width()) + 6;
    const int needed = std::max({56 + natural(lLabel[0]), 56 + natural(lLabel[1]), 8 + natural(lLabel[2]),
                                 8 + natural(lLabel[4]), 8 + natural(lLabel[3]) + buttons}) +
                       8;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? screen->availableGeometry().width() * 3 / 4 : needed;
    layout()->activate();
    const int width =
        std::max({DesignedClient.width(), std::min(needed, widest), layout()->minimumSize().width()});
    const int height = std::max({DesignedClient.height(), layout()->minimumSize().height(),
                                 layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : 0});
    setFixedSize(width, height);
}

void frmInfo::SetStatus(const QString& text) {
    lLabel[3]->setText(text);
    Fit();
}

void frmInfo::SetTopmost(bool topmost) {
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    show();
}

void frmInfo::ShowFailure(const QString& caption, const QString& status) {
    setWindowTitle(caption);
    lLabel[3]->setText(status);
    failed_ = true;
    promo_ = false;
    eButton[0]->show();
    eButton[1]->show();
    Fit();
    SetTopmost(false);
}

void frmInfo::ShowAbout(bool promo, QChar place) {
    promo_ = promo;
    failed_ = false;
    eButton[0]->hide();
    eButton[1]->setVisible(!promo);
    setWindowTitle(Text(100));
    Fit();
    if (promo) {
        SetTopmost(true);
    } else {
        // Opened from the menu it takes the keyboard, so that Esc closes it.
        show();
        raise();
        activateWindow();
    }
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QPoint at = pos();
    if (place == u'1' || place == u'4' || place == u'7') at.setX(screen.left());
    if (place == u'3' || place == u'6' || place == u'9')
        at.setX(screen.left() + screen.width() - frameGeometry().width());
    if (place == u'7' || place == u'8' || place == u'9') at.setY(screen.top());
    if (place == u'1' || place == u'2' || place == u'3')
        at.setY(screen.top() + screen.height() - frameGeometry().height());
    move(at);
}

void frmInfo::CloseSplash() {
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    hide();
}

void frmInfo::MakeButtonsFlat() {
    MakeFlat(eButton[0]);
    MakeFlat(eButton[1]);
}

void frmInfo::Unload() {
    ending_ = true;
    hide();
}

void frmInfo::Close() {
    if (ending_) {
        hide();
    } else if (failed_) {
        ending_ = true;
        hide();
        if (OnEnd)
            OnEnd();
        else
            QApplication::quit();
    } else if (!promo_) {
        hide();
    }
}

// Esc: the cancel button's key.
void frmInfo::reject() {
    Close();
}

void frmInfo::closeEvent(QCloseEvent* event) {
    Close();
    event->setAccepted(isHidden());
}
