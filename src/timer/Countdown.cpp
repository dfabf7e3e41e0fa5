#include "timer/Countdown.h"

#include "base/ScopedFlag.h"
#include "base/TextTable.h"
#include "core/Player.h"

#include <QTime>

namespace {

constexpr int CountdownTickMs = 250;

} // namespace

QString Countdown::TimeText(int hundredths) {
    return QTime::fromMSecsSinceStartOfDay(hundredths * 10).toString(QStringLiteral("HH:mm:ss"));
}

void Countdown::Open() {
    p_.timer.ShutdownCountdown = -1;
    // Whether the computer can be switched off is asked before anybody counts on it.
    if (!open_) powerOffPossible_ = p_.system.session->CanPowerOff();
    p_.view.ShowShutdownCountdown();
    if (!powerOffPossible_) p_.view.ShowCountdownNote(Text(473));
    p_.view.ShowCountdownStep(0, TimeText(p_.clock.Hundredths()));
    if (open_) return;
    open_ = true;
    p_.clock.StartTimer(CountdownTimerId, CountdownTickMs, [this] { CountdownTimerProc(); });
}

void Countdown::CountdownTimerProc() {
    TimerProcedures& ticks = p_.timerProcedures;
    if (ticks.InCountdownTick || !open_) return;
    const ScopedFlag tick(ticks.InCountdownTick);
    int& step = p_.timer.ShutdownCountdown;
    ++step;
    const QString now = TimeText(p_.clock.Hundredths());
    if (step <= Steps) {
        p_.view.ShowCountdownStep(step, now);
        return;
    }
    // The window goes first (its own tick is the one running, so nothing waits for it), then the
    // player closes by code and its exit powers the computer off.
    open_ = false;
    p_.clock.KillTimer(CountdownTimerId);
    p_.view.CloseShutdownCountdown();
    // A computer that cannot be switched off is not left on with the player gone: playback stops.
    if (!powerOffPossible_) {
        step = 0;
        p_.oneShotTimer.StopPlayback();
        return;
    }
    step = -2;
    // A refused close (a setup window open, the player busy) drops the power-off: a later exit
    // must not switch the computer off unasked.
    if (!p_.exit.Close(UnloadMode::ByCode)) step = 0;
}

void Countdown::Cancel() {
    p_.timer.ShutdownCountdown = 0;
    Unload();
    p_.view.CloseShutdownCountdown();
}

void Countdown::Unload() {
    if (!open_) return;
    p_.clock.WaitWhile([this] { return p_.timerProcedures.InCountdownTick; });
    p_.clock.KillTimer(CountdownTimerId);
    open_ = false;
}
