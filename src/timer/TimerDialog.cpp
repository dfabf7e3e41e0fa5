/*
 * Holds the one-shot timer's settings while they are being edited and writes them back on closing.
 * Load copies the running timer, switches it off and fills fields; Select changes fields only.
 * Close checks the entry and stores a new timer, while Cancel puts the copied one back, and both
 * finish through Unload, which stops the clock tick.
 */
#include "timer/TimerDialog.h"

#include "base/ScopedFlag.h"
#include "base/TextTable.h"
#include "core/Player.h"
#include "timer/Countdown.h"

namespace {

constexpr int DialogClockMs = 1000;

bool DelayMode(int mode) {
    return mode == StartAfterDelay || mode == EndAfterDelay;
}

bool EndMode(int mode) {
    return mode == EndAtTime || mode == EndAfterDelay;
}

bool Digit(QChar c, char low, char high) {
    return c >= QLatin1Char(low) && c <= QLatin1Char(high);
}

} // namespace

QString TimerDialog::InitialTime(int mode) {
    return DelayMode(mode) ? QStringLiteral("00:30") : QStringLiteral("00:00");
}

bool TimerDialog::ValidEntry(const QString& t, int mode, int now) {
    if (t.size() != 5) return false;
    if (!Digit(t[0], '0', '2') || !Digit(t[1], '0', '9') || t[2] != u':' || !Digit(t[3], '0', '5') ||
        !Digit(t[4], '0', '9'))
        return false;
    // The digit checks alone would let "24:00" to "29:59" through.
    if (t[0] == u'2' && !Digit(t[1], '0', '3')) return false;
    const int minutes = t.left(2).toInt() * 60 + t.mid(3).toInt();
    if (DelayMode(mode)) return minutes != 0;
    // The timer fires whenever the current minute equals its target, so an entry equal to now
    // would go off at once instead of a day later.
    return minutes != now;
}

void TimerDialog::Load() {
    TimerState& t = p_.timer;
    t.TimerDialogOpen = true;
    // Copied before the timer is switched off, because SetTimerImage clears the target and the
    // shutdown flag once the mode is TimerOff.
    const int mode = openedMode_ = t.TimerMode;
    const int target = openedTarget_ = t.TimerTarget;
    const bool shutdown = openedShutdown_ = t.TimerShutdown;
    t.TimerMode = TimerOff;
    p_.timerIndicator.SetTimerImage();

    fields = Fields{};
    for (int m = 1; m <= 4; ++m)
        fields.times[m - 1] = InitialTime(m);
    loaded_ = true;
    p_.clock.StartTimer(TimerDialogTimerId, DialogClockMs, [this] { TimerClockProc(); });
    TimerClockProc();

    if (mode == TimerOff) return;
    fields.mode = mode;
    // The target is kept as a minute of the day, so a delay is shown as what is left of it: target
    // 10 at minute 1430 gives 20, shown as "00:20".
    const int shown =
        DelayMode(mode) ? TimerState::MinutesUntil(target, TimerState::CurrentMinute(p_.clock)) : target;
    fields.times[mode - 1] = TimerIndicator::ClockText(shown);
    fields.shutdownEnabled = EndMode(mode);
    fields.shutdown = EndMode(mode) && shutdown;
}

void TimerDialog::Select(int mode) {
    if (mode == fields.mode || mode < 0 || mode > 4) return;
    if (fields.mode != 0) fields.times[fields.mode - 1] = InitialTime(fields.mode);
    fields.mode = mode;
    fields.shutdownEnabled = EndMode(mode);
}

bool TimerDialog::Close() {
    TimerState& t = p_.timer;
    if (fields.mode == TimerOff) {
        t.TimerMode = TimerOff;
        t.TimerShutdown = false;
    } else {
        const QString& text = fields.times[fields.mode - 1];
        const int now = TimerState::CurrentMinute(p_.clock);
        if (!ValidEntry(text, fields.mode, now)) {
            p_.view.ShowMessage(Text(460), Text(468));
            return false;
        }
        int target = text.left(2).toInt() * 60 + text.mid(3).toInt();
        // Wraps past midnight: a delay of 30 at minute 1430 gives 1460, stored as 20.
        if (DelayMode(fields.mode)) target = (now + target) % TimerState::MinutesPerDay;
        t.TimerTarget = target;
        t.TimerMode = fields.mode;
        // Select leaves the tick in fields.shutdown alone, so it counts only in a mode that
        // enables the box.
        t.TimerShutdown = fields.shutdownEnabled && fields.shutdown;
    }
    p_.timerIndicator.SetTimerImage();
    Unload();
    return true;
}

void TimerDialog::Cancel() {
    // After an Unload the copies are stale, and restoring them would overwrite the timer that
    // Close has set.
    if (!loaded_) return;
    TimerState& t = p_.timer;
    // The mode goes back before the indicator is redrawn, or the redraw would clear the restored
    // target.
    t.TimerMode = openedMode_;
    t.TimerTarget = openedTarget_;
    t.TimerShutdown = openedShutdown_;
    p_.timerIndicator.SetTimerImage();
    Unload();
}

void TimerDialog::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    p_.timer.TimerDialogOpen = false;
    // A tick still running uses this object, so it has to finish before the timer is removed.
    p_.clock.WaitWhile([this] { return p_.timerProcedures.InTimerClockTick; });
    p_.clock.KillTimer(TimerDialogTimerId);
}

void TimerDialog::TimerClockProc() {
    bool& running = p_.timerProcedures.InTimerClockTick;
    if (running) return;
    const ScopedFlag tick(running);
    fields.clock = Countdown::TimeText(p_.clock.Hundredths());
    if (OnClock) OnClock();
}
