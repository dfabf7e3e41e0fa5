// The analyzer box ePic(3): 32 bars of 4 pixels side by side, growing up from row 20, with a
// one-pixel peak mark above each, in the highlight colour on the window background. It repaints
// its own box after every tick of the analyzer and nothing else.
#pragma once

#include <QWidget>

class FrequencyAnalyzer;

class FrequencyBars : public QWidget {
public:
    FrequencyBars(const FrequencyAnalyzer& analyzer, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const FrequencyAnalyzer& analyzer_;
};
