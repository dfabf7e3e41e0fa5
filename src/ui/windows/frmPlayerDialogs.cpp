// The main window's secondary windows of the timer and the presets: each opened once and brought
// forward when asked again, and unloaded with the player.
#include "settings/frmPreset.h"
#include "timer/frmShutDown.h"
#include "timer/frmTimer.h"
#include "ui/windows/frmPlayer.h"

namespace {

// A window that closed is on its way out (deleted later); the next opening makes a new one.
template <class Window> void ForgetClosed(QPointer<Window>& window) {
    if (window && !window->isVisible()) window = nullptr;
}

void BringForward(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void frmPlayer::ShowShutdownCountdown() {
    if (!countdownWindow_) {
        countdownWindow_ = new frmShutDown(player_->remoteControl.HighlightColor, this);
        countdownWindow_->OnCancel = [this] { player_->countdown.Cancel(); };
    }
    BringForward(countdownWindow_);
}

void frmPlayer::ShowCountdownStep(int step, const QString& time) {
    if (countdownWindow_) countdownWindow_->ShowStep(step, time);
}

void frmPlayer::ShowCountdownNote(const QString& note) {
    if (countdownWindow_) countdownWindow_->ShowNote(note);
}

void frmPlayer::CloseShutdownCountdown() {
    // A countdown opened again at once gets a window of its own, not this one going away.
    frmShutDown* window = countdownWindow_;
    countdownWindow_ = nullptr;
    if (!window) return;
    window->hide();
    window->deleteLater();
}

void frmPlayer::OpenTimerDialog() {
    ForgetClosed(timerDialog_);
    if (!timerDialog_) timerDialog_ = new frmTimer(*player_, this);
    BringForward(timerDialog_);
}

void frmPlayer::OpenPresetManager() {
    ForgetClosed(presetManager_);
    if (!presetManager_) presetManager_ = new frmPreset(*player_, this);
    BringForward(presetManager_);
}

void frmPlayer::PresetsChanged() {
    if (presetManager_) presetManager_->ShowSlots();
}

void frmPlayer::UnloadDialogs() {
    if (timerDialog_) timerDialog_->Unload();
    if (presetManager_) presetManager_->Unload();
    player_->countdown.Unload();
    CloseShutdownCountdown();
}
