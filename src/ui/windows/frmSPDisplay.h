// The mini display window: a fixed strip along the top of the screen (client area 1598 x 34
// pixels inside a one-pixel border, narrower on a narrower screen, taller for a taller font; not in the task
// bar, taking no focus) with a background picture and one line of large bold text, lTest.
#pragma once

#include <QWidget>

class QLabel;

class frmSPDisplay : public QWidget {
public:
    explicit frmSPDisplay(bool topmost);

    void SetText(const QString& text);
    QString Text() const;

    static constexpr int ClientWidth = 1598;
    static constexpr int ClientHeight = 34;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* lTest = nullptr;
    QRect client_; // inside the border
};
