// The info window: splash at start-up with its status line, the failure state with "&Retry" and
// "&Close", and the about window with the player's version and the sound engine's.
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
    // Shows the about state: caption "Info...", "&Close" (none with `promo`, which also keeps the
    // window on top), placed by the number-pad digit `place`. The caller writes the status line.
    void ShowAbout(bool promo, QChar place);
    // The start-up is done with the splash: it hides and no longer stays on top.
    void CloseSplash();
    // The flat look for both buttons ("/FLAT").
    void MakeButtonsFlat();
    // The player ends: the window closes whatever state it is in.
    void Unload();

    std::function<void()> OnRetry;
    // Ends the player (the failure state's "&Close"); by default the application quits.
    std::function<void()> OnEnd;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Sizes the window to its texts and buttons, never below its designed size.
    void Fit();
    // "&Close", Esc and the close box: in the failure state they end the player, otherwise they
    // close this window (the promotion window cannot be closed).
    void Close();

    QLabel* lLabel[5] = {};
    QPushButton* eButton[2] = {};
    bool promo_ = false;
    bool failed_ = false; // the failure state: the sound engine could not be loaded
    bool ending_ = false; // the player ends: every close goes through
};
