#include "support/FakeClock.h"

QDateTime FakeClock::Now() const {
    return QDateTime(Date.addDays(static_cast<int>(now_ / DayHundredths)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(now_ % DayHundredths) * 10));
}

void FakeClock::DoEvents() {
    ++DoEventsCalls;
    Advance(Step);
    if (OnDoEvents) OnDoEvents();
}

void FakeClock::Advance(int hundredths) {
    const long long target = now_ + hundredths;
    while (true) {
        // Next timer due at or before the target, in id order for equal times.
        int nextId = -1;
        long long nextDue = 0;
        for (const auto& [id, t] : timers_) {
            if (t.dueMs <= target * 10 && (nextId < 0 || t.dueMs < nextDue)) {
                nextId = id;
                nextDue = t.dueMs;
            }
        }
        if (nextId < 0) break;
        const long long dueHundredths = (nextDue + 9) / 10;
        if (dueHundredths > now_) {
            if (OnAdvance) OnAdvance(static_cast<int>((dueHundredths - now_) * 10));
            now_ = dueHundredths;
        }
        Timer& t = timers_[nextId];
        t.dueMs += t.intervalMs;
        auto procedure = t.procedure; // the procedure may kill or restart its own timer
        procedure();
    }
    if (target > now_) {
        if (OnAdvance) OnAdvance(static_cast<int>((target - now_) * 10));
        now_ = target;
    }
}

void FakeClock::StartTimer(int id, int intervalMs, std::function<void()> procedure) {
    timers_[id] = Timer{intervalMs, nowMs() + intervalMs, std::move(procedure)};
}

void FakeClock::KillTimer(int id) {
    timers_.erase(id);
}

void FakeClock::Fire(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    auto procedure = it->second.procedure;
    procedure();
}
