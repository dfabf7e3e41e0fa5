// The timer dialog: "&Off" and the four timer modes, each with its time box (hh:mm), "&Shutdown
// computer" for the two end modes, the current time, and "&Close", which sets the timer (the close
// box does the same; Esc leaves the timer as it was). What it does is TimerDialog's; this window shows it.
#pragma once

#include "timer/TimerDialog.h"

#include <QDialog>

class Player;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmTimer : public QDialog {
    Q_OBJECT
public:
    explicit frmTimer(Player& player, QWidget* parent = nullptr);
    ~frmTimer() override;

    // Closes the dialog the way "&Close" does: false when the entry was refused (it stays open).
    bool CloseDialog();
    // The player ends: the dialog goes without setting the timer.
    void Unload();

    QRadioButton* eSelect[5] = {};
    QLineEdit* eText[4] = {};
    QLabel* eLabel[5] = {};
    QCheckBox* eCheck = nullptr;
    QPushButton* eButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void ShowFields();

    TimerDialog logic_;
    bool closing_ = false;
};
