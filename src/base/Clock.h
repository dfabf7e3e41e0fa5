// The one clock of the player: time of day, letting events run, and the periodic procedures.
// Every "now", "elapsed" and "wait" goes through it, so tests can run a nine-second crossfade in
// milliseconds and the same way every time.
#pragma once

#include <QDateTime>
#include <functional>

class Clock {
public:
    virtual ~Clock() = default;

    // Time of day in hundredths of a second since midnight.
    virtual int Hundredths() const = 0;
    // Date and time of day, for what needs a calendar (the one-shot timer).
    virtual QDateTime Now() const = 0;
    int Seconds() const { return Hundredths() / 100; }
    int Minutes() const { return Hundredths() / 6000; }

    // Let pending events run once. In a test this is where fake time moves on.
    virtual void DoEvents() = 0;
    // Runs `procedure` on the clock's thread at its next event pass. May be called from any
    // thread (the sound engine reports from its own).
    virtual void Post(std::function<void()> procedure) = 0;
    // Let events run until `hundredths` have passed on this clock.
    void Wait(int hundredths);
    // Let events run while `condition` holds.
    void WaitWhile(const std::function<bool()>& condition);

    // Periodic procedures, by id. Starting an id that runs restarts it with the new interval.
    virtual void StartTimer(int id, int intervalMs, std::function<void()> procedure) = 0;
    virtual void KillTimer(int id) = 0;
    virtual bool TimerRunning(int id) const = 0;

    // Elapsed time between two time-of-day values: their absolute difference.
    static int Elapsed(int from, int to) { return from > to ? from - to : to - from; }
    // Time from `from` until `to`, counted forward across midnight: from 23:59:50 until 00:00:20
    // is 30 seconds. What measures a span that may pass midnight (a skip limit, an idle time, a
    // wait) uses this.
    static int Since(int from, int to) {
        return ((to - from) % DayHundredths + DayHundredths) % DayHundredths;
    }

    static constexpr int DayHundredths = 24 * 360000;

protected:
    // One pass of a wait: lets pending events run and, when there are none, sleeps until the next
    // one arrives, but no longer than `maxMs`. Fake clocks let events run once.
    virtual void AwaitEvents(int maxMs) {
        (void)maxMs;
        DoEvents();
    }
    // Longest sleep of one pass of WaitWhile: its condition is the player's own state, changed only
    // by events, so this bound is a safety net, not a poll.
    static constexpr int WaitWhilePassMs = 100;
};

// Timer ids of the main window's periodic procedures.
enum TimerId : int {
    SpectrumTimerId = 0,  // 100 ms spectrum analyzer
    ClockTimerId = 1,     // 1 s playback clock
    CountdownTimerId = 2, // 250 ms shutdown countdown
    TimerDialogTimerId = 3,
    MiniDisplayTimerId = 4, // 3 s hide timer of the mini display
    HeldExitTimerId = 5,    // retries an exit held back while the player was busy
};
