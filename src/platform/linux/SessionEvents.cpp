#include "platform/linux/SessionEvents.h"

#include <QCoreApplication>
#include <QDBusObjectPath>
#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

namespace {

const QString Logind = QStringLiteral("org.freedesktop.login1");
const QString LogindPath = QStringLiteral("/org/freedesktop/login1");
const QString LogindManager = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

SessionEvents::SessionEvents(std::function<void()> save, std::function<bool()> end,
                             const QDBusConnection& systemBus, const QString& sessionId)
    : save_(std::move(save)), end_(std::move(end)), sessionId_(sessionId) {
    QCoreApplication* app = QCoreApplication::instance();
    app->installEventFilter(this);
    if (auto* gui = qobject_cast<QGuiApplication*>(app))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { save_(); });
    QDBusConnection bus(systemBus);
    if (!bus.isConnected()) return;
    bus.connect(Logind, LogindPath, LogindManager, QStringLiteral("PrepareForShutdown"), this,
                SLOT(PrepareForShutdown(bool)));
    if (!sessionId_.isEmpty())
        bus.connect(Logind, LogindPath, LogindManager, QStringLiteral("SessionRemoved"), this,
                    SLOT(SessionRemoved(QString, QDBusObjectPath)));
}

// The session manager's "die" arrives as a Quit event for the application. Before the application
// closes its windows (a close box may mean something else), the exit runs as for the session's end.
bool SessionEvents::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance()) return false;
    return !end_();
}

void SessionEvents::PrepareForShutdown(bool starting) {
    if (starting) end_(); // false: a shutdown was cancelled
}

void SessionEvents::SessionRemoved(const QString& id, const QDBusObjectPath&) {
    if (id == sessionId_) end_();
}
