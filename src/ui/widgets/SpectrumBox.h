// The analyzer box ePic(3): 32 bars of 4 pixels side by side, growing up from row 20, with a
// one-pixel peak mark above each, in the highlight colour on the window background. It repaints
// its own box after every tick of the analyzer and nothing else.
#pragma once

#include <QWidget>

class SpectrumAnalyzer;

class SpectrumBox : public QWidget {
public:
    SpectrumBox(const SpectrumAnalyzer& analyzer, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const SpectrumAnalyzer& analyzer_;
};
