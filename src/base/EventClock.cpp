/*
 * Backs the clock with the system time and Qt's event loop. Posted and timer procedures run when
 * events are processed, by the main loop or by a wait. KillTimer stops a timer but leaves it in
 * the map, where StartTimer finds it for reuse.
 */
#include "base/EventClock.h"

#include <QCoreApplication>
#include <QThread>
#include <QTime>

int EventClock::Hundredths() const {
    return QTime::currentTime().msecsSinceStartOfDay() / 10;
}

QDateTime EventClock::Now() const {
    return QDateTime::currentDateTime();
}

void EventClock::DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void EventClock::Post(std::function<void()> procedure) {
    // Queued even when called on the clock's own thread, so the procedure never runs inside Post.
    QMetaObject::invokeMethod(&postTarget_, std::move(procedure), Qt::QueuedConnection);
}

void EventClock::AwaitEvents(int maxMs) {
    if (!QCoreApplication::instance()) {
        QThread::msleep(static_cast<unsigned long>(maxMs)); // no events to wait for
        return;
    }
    // The wake-up is itself an event: the pass returns with the first event or at the time limit.
    QTimer wakeUp;
    wakeUp.setSingleShot(true);
    wakeUp.setTimerType(Qt::PreciseTimer);
    wakeUp.start(maxMs);
    // Sleeps until some event arrives; without wakeUp an idle application could stay here past
    // maxMs.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void EventClock::StartTimer(int id, int intervalMs, std::function<void()> procedure) {
    auto& timer = timers_[id];
    if (!timer) timer = std::make_unique<QTimer>();
    // A reused timer still has its earlier procedure connected; without this, both would run.
    timer->disconnect();
    QObject::connect(timer.get(), &QTimer::timeout, std::move(procedure));
    timer->start(intervalMs);
}

void EventClock::KillTimer(int id) {
    auto it = timers_.find(id);
    if (it != timers_.end()) it->second->stop();
}

bool EventClock::TimerRunning(int id) const {
    auto it = timers_.find(id);
    return it != timers_.end() && it->second->isActive();
}
