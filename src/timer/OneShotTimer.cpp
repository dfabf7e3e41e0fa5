#include "timer/OneShotTimer.h"

#include "core/Player.h"

namespace {

// The indicator's "remaining" tool tip is redrawn when it is this old (a minute, in hundredths).
constexpr int IndicatorRefreshHundredths = 6000;

} // namespace

TimerTick OneShotTimer::ClockTick() {
    TimerState& t = p_.timer;
    if (t.TimerMode == TimerOff) return TimerTick::Continue;
    if (Clock::Since(t.TimerImageTime, p_.clock.Hundredths()) > IndicatorRefreshHundredths)
        p_.timerIndicator.SetTimerImage();
    if (TimerState::CurrentMinute(p_.clock) != t.TimerTarget) return TimerTick::Continue;

    const bool endMode = t.TimerMode == EndAtTime || t.TimerMode == EndAfterDelay;
    if (endMode && t.TimerShutdown) {
        t.TimerMode = TimerOff;
        t.TimerShutdown = false;
        p_.timerIndicator.SetTimerImage();
        p_.countdown.Open();
        return TimerTick::EndTick;
    }
    if (endMode)
        StopPlayback();
    else
        StartPlayback();
    t.TimerMode = TimerOff;
    p_.timerIndicator.SetTimerImage();
    // A song the timer just resumed or started has not moved yet: the rest of this tick would take
    // its still position for the end of the stream and skip it. The next tick watches it.
    return endMode ? TimerTick::Continue : TimerTick::EndTick;
}

// A paused song resumes; without playback the current entry starts; a playing song plays on.
void OneShotTimer::StartPlayback() {
    PlayState& play = p_.play;
    if (play.Playing && play.Paused) {
        p_.songControl.TogglePause();
    } else if (!play.Playing) {
        play.Playing = true;
        play.AutoPlayArmed = true;
        p_.songControl.PlaySong();
    }
}

void OneShotTimer::StopPlayback() {
    PlayState& play = p_.play;
    play.AutoPlayArmed = false;
    play.Playing = false;
    p_.SetBusy(true);
    p_.songControl.StopSong(p_.settings.Fading, false);
    p_.UpdateDisplay(DisplayUpdate::State);
    p_.SetBusy(false);
}
