// The two bars of the panel: the position bar ePic(1), filled from the left in the highlight colour
// as far as the song has played, and the volume bar ePic(2), a groove with the white knob at the
// volume. Presses (and for the volume bar drags) with the left button are handed on with their x.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>

class Bar : public QWidget {
public:
    enum class Kind { Position, Volume };
    Bar(Kind kind, QWidget* parent);

    // Filled width of the position bar, or left edge of the volume bar's knob (pixels).
    void SetValue(int value);
    std::function<void(int x)> OnLeftButton;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Kind kind_;
    int value_ = 0;
    QPixmap knob_;
};
