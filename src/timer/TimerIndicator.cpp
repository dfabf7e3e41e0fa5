/*
 * Shows the state of the one-shot timer on the main window, and resets the target and shutdown
 * flag when the mode is off. Callers therefore set mode, target and flag first and call
 * SetTimerImage last.
 */
#include "timer/TimerIndicator.h"

#include "base/TextTable.h"
#include "core/Player.h"

QString TimerIndicator::ClockText(int minutes) {
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void TimerIndicator::SetTimerImage() {
    TimerState& t = p_.timer;
    WindowState& w = p_.window;
    if (t.TimerMode == TimerOff) {
        w.SetPicture(Control::eImage, TimerImage, 230);
        w.SetToolTip(Control::eImage, TimerImage, Text(400));
        t.TimerTarget = 0;
        t.TimerShutdown = false;
        w.SetMenuChecked(QStringLiteral("mTMenu"), 9, false);
        return;
    }
    // OneShotTimer::ClockTick measures the age of the tool tip from here, so each redraw restarts
    // its one-minute wait.
    t.TimerImageTime = p_.clock.Hundredths();
    w.SetPicture(Control::eImage, TimerImage, 231);
    w.SetMenuChecked(QStringLiteral("mTMenu"), 9, true);
    const bool endMode = t.TimerMode == EndAtTime || t.TimerMode == EndAfterDelay;
    // Modes 1 to 4 use texts 401 to 404; modes 3 and 4 with shutdown use 405 and 406.
    const int text = endMode && t.TimerShutdown ? 402 + t.TimerMode : 400 + t.TimerMode;
    const bool atTime = t.TimerMode == StartAtTime || t.TimerMode == EndAtTime;
    const int minutes =
        atTime ? t.TimerTarget : TimerState::MinutesUntil(t.TimerTarget, TimerState::CurrentMinute(p_.clock));
    w.SetToolTip(Control::eImage, TimerImage, Text(text, ClockText(minutes)));
}
