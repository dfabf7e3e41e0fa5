// The one-shot timer that starts or stops playback or shuts the computer down at a set time.
#pragma once

class Player;

// Whether the rest of the playback clock's tick runs after the timer's check.
enum class TimerTick {
    Continue,
    EndTick, // the timer started playback or opened the shutdown countdown
};

class OneShotTimer {
public:
    explicit OneShotTimer(Player& player) : p_(player) {}

    // Run by the playback clock once a second: redraws the timer indicator once a minute and fires
    // the timer when its minute has come. The timer fires once and is off afterwards.
    TimerTick ClockTick();
    // Playback ends (with a fade-out when fading is on); nothing plays by itself afterwards.
    void StopPlayback();

private:
    void StartPlayback();

    Player& p_;
};
