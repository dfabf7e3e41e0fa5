#include "ui/frmInfo.h"

#include "base/TextTable.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

frmInfo::frmInfo(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral(" ")); // the splash has no caption of its own
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 5; ++i) {
        lLabel[i] = new QLabel(this);
        lLabel[i]->setObjectName(QStringLiteral("lLabel%1").arg(i));
        lLabel[i]->setWordWrap(true);
        layout->addWidget(lLabel[i]);
    }
    QFont title = lLabel[0]->font();
    title.setPointSizeF(title.pointSizeF() * 1.8);
    title.setBold(true);
    lLabel[0]->setFont(title);
    lLabel[0]->setText(Text(0));
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addStretch();
    for (int i = 0; i < 2; ++i) {
        eButton[i] = new QPushButton(Text(128 + i), this);
        eButton[i]->setObjectName(QStringLiteral("eButton%1").arg(i));
        eButton[i]->hide();
        buttons->addWidget(eButton[i]);
    }
    connect(eButton[0], &QPushButton::clicked, this, [this] {
        lLabel[3]->clear();
        setWindowTitle(QString());
        eButton[0]->hide();
        eButton[1]->hide();
        failed_ = false;
        SetTopmost(true);
        if (OnRetry) OnRetry();
    });
    connect(eButton[1], &QPushButton::clicked, this, &frmInfo::Close);
    setMinimumWidth(320);
}

void frmInfo::SetStatus(const QString& text) {
    lLabel[3]->setText(text);
}

void frmInfo::SetTopmost(bool topmost) {
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    show();
}

void frmInfo::ShowFailure(const QString& caption, const QString& status) {
    setWindowTitle(caption);
    lLabel[3]->setText(status);
    lLabel[4]->clear();
    failed_ = true;
    promo_ = false;
    eButton[0]->show();
    eButton[1]->show();
    SetTopmost(false);
}

void frmInfo::ShowAbout(bool promo, QChar place) {
    promo_ = promo;
    eButton[1]->setVisible(!promo);
    SetTopmost(promo);
    adjustSize();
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
