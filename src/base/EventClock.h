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
    void StartTimer(int id, int intervalMs, std::function<void()> procedure) override;
    void KillTimer(int id) override;
    bool TimerRunning(int id) const override;

protected:
    void Idle() override;

private:
    std::map<int, std::unique_ptr<QTimer>> timers_;
};
