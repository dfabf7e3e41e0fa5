// The desktop session services against stand-ins on the private bus: the shutdown prompt goes to
// the desktop's session manager; the power-off request goes to logind (a stand-in: no test ever
// powers off).
#include "BusFixture.h"
#include "platform/linux/LinuxSessionControl.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QThread>
#include <atomic>

namespace {

class FakeGnomeSession : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.SessionManager")
public:
    explicit FakeGnomeSession(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    std::atomic<int> shutdowns{0};
public slots:
    void Shutdown() { ++shutdowns; }
};

class FakeLogind : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    explicit FakeLogind(QObject* parent) : QDBusAbstractAdaptor(parent) {}
    std::atomic<int> powerOffs{0};
    std::atomic<bool> interactive{false};
public slots:
    void PowerOff(bool asked) {
        interactive = asked;
        ++powerOffs;
    }
};

// A stand-in service on its own connection, as another process would be. It answers on a thread
// of its own, so that a caller on this thread may wait for the reply.
template <class Adaptor> struct StandIn {
    StandIn(const char* connection, const char* service, const char* path)
        : bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QLatin1String(connection))),
          path_(QLatin1String(path)), service_(QLatin1String(service)) {
        object = new QObject;
        adaptor = new Adaptor(object);
        object->moveToThread(&thread);
        thread.start();
        bus.registerObject(path_, object);
        bus.registerService(service_);
    }
    ~StandIn() {
        bus.unregisterService(service_); // free for the next stand-in of the same service
        bus.unregisterObject(path_);
        object->deleteLater(); // on its own thread, as it finishes
        thread.quit();
        thread.wait();
    }
    QDBusConnection bus;
    QThread thread;
    QObject* object;
    Adaptor* adaptor;

private:
    QString path_;
    QString service_;
};

using SessionControl = BusFixture;

TEST_F(SessionControl, ShutdownPromptGoesToTheSessionManager) {
    LinuxSessionControl session(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    session.ShowShutdownPrompt(); // no desktop session manager: nothing happens
    StandIn<FakeGnomeSession> gnome("gnome", "org.gnome.SessionManager", "/org/gnome/SessionManager");
    session.ShowShutdownPrompt();
    EXPECT_TRUE(SpinUntil([&] { return gnome.adaptor->shutdowns.load() == 1; }));
}

TEST_F(SessionControl, PowerOffAsksLogindInteractively) {
    StandIn<FakeLogind> logind("logind", "org.freedesktop.login1", "/org/freedesktop/login1");
    // The private session bus stands in for the system bus.
    LinuxSessionControl session(QDBusConnection::sessionBus(), QDBusConnection::sessionBus());
    session.PowerOff(); // waits for logind's answer
    EXPECT_EQ(logind.adaptor->powerOffs.load(), 1);
    EXPECT_TRUE(logind.adaptor->interactive.load());
}

} // namespace

#include "SessionControlTest.moc"
