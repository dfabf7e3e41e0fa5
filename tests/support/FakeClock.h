// A clock for tests: time moves only when the code under test lets events run (each DoEvents
// advances it by Step hundredths) or when the test calls Advance. Timers fire as fake time passes.
#pragma once

#include "base/Clock.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class FakeClock : public Clock {
public:
    explicit FakeClock(int startHundredths = 12 * 360000) : now_(startHundredths) {}

    int Hundredths() const override { return now_ % DayHundredths; }
    QDateTime Now() const override;
    void DoEvents() override;
    // Posted procedures run at the next DoEvents, or inside Advance as time moves on.
    void Post(std::function<void()> procedure) override;
    void StartTimer(int id, int intervalMs, std::function<void()> procedure) override;
    void KillTimer(int id) override;
    bool TimerRunning(int id) const override { return timers_.count(id) != 0; }

    // Moves time on by `hundredths`, firing timers at their due times on the way.
    void Advance(int hundredths);
    // Fires a running timer's procedure now, as its interval would.
    void Fire(int id);

    int Step = 1;                          // hundredths per DoEvents
    int AdvanceStep = 0;                   // when > 0: Advance moves time in steps this long
    std::function<void(int ms)> OnAdvance; // told of every move of time (drives a manual engine clock)
    std::function<void()> OnDoEvents;      // runs inside every DoEvents (a test's "user")
    int DoEventsCalls = 0;
    QDate Date{2026, 12, 15};

private:
    void AdvanceBy(int hundredths);
    void RunPosted();

    struct Timer {
        int intervalMs;
        long long dueMs;
        std::function<void()> procedure;
    };
    long long nowMs() const { return static_cast<long long>(now_) * 10; }
    long long now_;
    std::map<int, Timer> timers_;
    std::unique_ptr<std::mutex> postedMutex_ =
        std::make_unique<std::mutex>(); // a pointer: the clock stays movable
    std::vector<std::function<void()>> posted_;
};
