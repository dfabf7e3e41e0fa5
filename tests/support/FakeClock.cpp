/*
 * Keeps fake time as a count of hundredths and moves it only on request, firing the timers that
 * fall due on the way. DoEvents advances by Step, runs the posted procedures and then calls
 * OnDoEvents. Advance hands the moving of time to AdvanceBy, which goes from one due time to the
 * next. Only the posted list is guarded by a mutex, so time and timers must stay on one thread.
 */
#include "support/FakeClock.h"

#include <algorithm>

QDateTime FakeClock::Now() const {
    return QDateTime(Date.addDays(static_cast<int>(now_ / DayHundredths)),
                     QTime::fromMSecsSinceStartOfDay(static_cast<int>(now_ % DayHundredths) * 10));
}

void FakeClock::DoEvents() {
    ++DoEventsCalls;
    Advance(Step);
    RunPosted();
    if (OnDoEvents) OnDoEvents();
}

void FakeClock::Post(std::function<void()> procedure) {
    std::lock_guard lock(*postedMutex_);
    posted_.push_back(std::move(procedure));
}

void FakeClock::RunPosted() {
    std::vector<std::function<void()>> due;
    {
        // Swapped out under the lock but run outside it, so a procedure may call Post; what it
        // posts waits for the next RunPosted.
        std::lock_guard lock(*postedMutex_);
        due.swap(posted_);
    }
    for (auto& procedure : due)
        procedure();
}

void FakeClock::Advance(int hundredths) {
    if (AdvanceStep <= 0) {
        AdvanceBy(hundredths);
        return;
    }
    // Small steps, with what was posted meanwhile run after each, as an event loop would.
    for (int left = hundredths; left > 0; left -= AdvanceStep) {
        // With 25 hundredths and an AdvanceStep of 10 the moves are 10, 10 and 5.
        AdvanceBy(std::min(left, AdvanceStep));
        RunPosted();
    }
}

void FakeClock::AdvanceBy(int hundredths) {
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
        // Rounds up so that no timer fires early: due at 1005 ms gives hundredth 101.
        const long long dueHundredths = (nextDue + 9) / 10;
        if (dueHundredths > now_) {
            if (OnAdvance) OnAdvance(static_cast<int>((dueHundredths - now_) * 10));
            now_ = dueHundredths;
        }
        Timer& t = timers_[nextId];
        // Done before the procedure runs, which may erase the entry t refers to. Counting from the
        // old due time keeps the rhythm free of drift.
        t.dueMs += t.intervalMs;
        auto procedure = t.procedure; // the procedure may kill or restart its own timer
        procedure();
    }
    // A procedure may have advanced the clock past target itself; time must not go back.
    if (target > now_) {
        if (OnAdvance) OnAdvance(static_cast<int>((target - now_) * 10));
        now_ = target;
    }
}

// Replaces a timer of the same id. The interval must be above zero, since AdvanceBy gets a
// repeating timer past its target only by adding it.
void FakeClock::StartTimer(int id, int intervalMs, std::function<void()> procedure) {
    timers_[id] = Timer{intervalMs, nowMs() + intervalMs, std::move(procedure)};
}

void FakeClock::KillTimer(int id) {
    timers_.erase(id);
}

// Leaves the due time alone, so the regular firing still comes.
void FakeClock::Fire(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    auto procedure = it->second.procedure;
    procedure();
}
