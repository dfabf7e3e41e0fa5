// The application's clock: the system time of day, Qt's event loop and QTimers.
#pragma once

#include "base/Clock.h"

#include <QObject>
#include <QTimer>
#include <map>
#include <memory>

class EventClock : public Clock {
public:
    int Hundredths() const override;
    QDateTime Now() const override;
    void DoEvents() override;
    void Post(std::function<void()> procedure) override;
    void StartTimer(int id, int intervalMs, std::function<void()> procedure) override;
    void KillTimer(int id) override;
    bool TimerRunning(int id) const override;

protected:
    void AwaitEvents(int maxMs) override;

private:
    // Receives the posted procedures; what is still queued when the clock goes is dropped with it.
    QObject postTarget_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
};
