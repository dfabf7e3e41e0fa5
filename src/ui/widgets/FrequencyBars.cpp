#include "ui/widgets/FrequencyBars.h"

#include "playback/FrequencyAnalyzer.h"

#include <QPainter>

FrequencyBars::FrequencyBars(const FrequencyAnalyzer& analyzer, QWidget* parent)
    : QWidget(parent), analyzer_(analyzer) {
    // The box paints every pixel itself: a repaint never reaches the panel behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&analyzer_, &FrequencyAnalyzer::drawn, this, qOverload<>(&QWidget::update));
}

void FrequencyBars::paintEvent(QPaintEvent*) {
    using A = FrequencyAnalyzer;
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    const QColor color = QColor::fromRgba(analyzer_.Color());
    for (int i = 0; i < A::Bands; ++i) {
        const int left = A::BandWidth * i, height = analyzer_.Heights[i];
        // The bar fills the rows above the baseline; the peak mark is one row at its own height,
        // on the bar's top row while the bar is at its peak.
        if (height > 0) painter.fillRect(left, A::Baseline - height, A::BandWidth, height, color);
        painter.fillRect(left, A::Baseline - analyzer_.Peaks[i], A::BandWidth, 1, color);
    }
}
