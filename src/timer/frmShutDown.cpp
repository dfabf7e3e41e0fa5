/*
 * Draws the countdown and passes each way of aborting it to OnCancel. The window neither counts
 * nor closes itself: ShowStep brings in the step and the time, and cancelling leaves it open until
 * its owner takes it down.
 */
#include "timer/frmShutDown.h"

#include "base/TextTable.h"
#include "timer/Countdown.h"
#include "ui/widgets/Pictures.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The bar: a sunken box filled from the left in the highlight colour.
class CountdownBar : public QWidget {
public:
    CountdownBar(quint32 color, QWidget* parent) : QWidget(parent), color_(QColor::fromRgba(color)) {
        setMinimumSize(240, 16);
    }
    void SetStep(int step) {
        step_ = step;
        update();
    }
    int Step() const { return step_; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().base());
        // Multiplying before dividing keeps the integer result exact enough: at width 240, step 16
        // of 64 fills 60 pixels, while 16 / 64 alone would be 0.
        painter.fillRect(QRect(0, 0, width() * step_ / Countdown::Steps, height()), color_);
        painter.setPen(palette().mid().color());
        // An outline drawn with a one-pixel pen reaches one pixel past the rectangle's size, so it
        // is shrunk to keep the right and bottom edges visible.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    QColor color_;
    int step_ = 0;
};

frmShutDown::frmShutDown(quint32 highlightColor, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmShutDown"));
    setWindowTitle(Text(470));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (PictureExists(160)) setWindowIcon(PictureIcon(160));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        eLabel[i] = new QLabel(this);
        eLabel[i]->setObjectName(QStringLiteral("eLabel%1").arg(i));
    }
    eLabel[0]->setText(Text(471));
    eLabel[1]->setAlignment(Qt::AlignCenter);
    ePic = new CountdownBar(highlightColor, this);
    ePic->setObjectName(QStringLiteral("ePic"));
    eButton = new QPushButton(Text(472), this);
    eButton->setObjectName(QStringLiteral("eButton"));
    // Being the default button is what makes Enter cancel.
    eButton->setDefault(true);
    layout->addWidget(eLabel[0]);
    layout->addWidget(eLabel[1]);
    layout->addWidget(ePic);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(eButton);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(eButton, &QPushButton::clicked, this, [this] {
        if (OnCancel) OnCancel();
    });
}

void frmShutDown::ShowNote(const QString& note) {
    // Built from the window's own text each time, so a repeated call replaces the earlier note
    // instead of stacking another line on it.
    eLabel[0]->setText(note + u'\n' + Text(471));
}

void frmShutDown::ShowStep(int step, const QString& time) {
    ePic->SetStep(step);
    eLabel[1]->setText(time);
}

int frmShutDown::Step() const {
    return ePic->Step();
}

void frmShutDown::closeEvent(QCloseEvent* event) {
    // Refusing the event keeps the window up, so the countdown is stopped through OnCancel rather
    // than running on without its window.
    event->ignore();
    if (OnCancel) OnCancel();
}

// Esc arrives here. QDialog::reject is not called, since it would hide the dialog before the
// countdown has been cancelled.
void frmShutDown::reject() {
    if (OnCancel) OnCancel();
}
