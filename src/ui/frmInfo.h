// The info window: splash at start-up with its status line, the failure state with "&Retry" and
// "&Close", and the about window.
#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget* parent = nullptr);

    void SetStatus(const QString& text);
    void SetTopmost(bool topmost);
    // Shows the failure state: caption, status, both buttons, not topmost.
    void ShowFailure(const QString& caption, const QString& status);
    void ShowAbout(bool promo, QChar place);

    std::function<void()> OnRetry;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLabel* lLabel[5] = {};
    QPushButton* eButton[2] = {};
    bool promo_ = false;
};
