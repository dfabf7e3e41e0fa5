// The shutdown countdown window: a topmost window with the current time and a bar that fills in
// 64 steps, and "&Cancel" (also Enter and Esc, and the close box) to abort. The counting itself is
// the player's Countdown; this window shows it.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class CountdownBar;

class frmShutDown : public QDialog {
    Q_OBJECT
public:
    explicit frmShutDown(quint32 highlightColor, QWidget* parent = nullptr);

    // Shows the bar at `step` of Countdown::Steps (0: empty) and the time of day.
    void ShowStep(int step, const QString& time);
    // A line above the window's own text (what the end of the countdown will do).
    void ShowNote(const QString& note);
    int Step() const;

    std::function<void()> OnCancel; // "&Cancel", Enter, Esc or the close box

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    QLabel* eLabel[2] = {};
    CountdownBar* ePic = nullptr;
    QPushButton* eButton = nullptr;
};
