// The real player on a desktop whose panel speaks the StatusNotifierItem protocol (KDE, GNOME with
// its extension, most panels of today): a stand-in watcher on the session bus records what
// registers with it, and the player's tray icon must be among them.
#include "support/RunningPlayer.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// What a panel's watcher offers: items and hosts register, and a host is said to be there.
class Watcher : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }
    QStringList registeredBy; // the bus names that registered an item

public slots:
    void RegisterStatusNotifierItem(const QString& service) {
        items_ << service;
        registeredBy << message().service();
    }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QStringList items_;
};

TEST(StatusNotifier, TheTrayIconRegistersWithThePanelsWatcher) {
    TestApplication<QCoreApplication>("tray_sni_tests");
    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    Watcher watcher;
    ASSERT_TRUE(bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                                   QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties));
    ASSERT_TRUE(bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")));

    PlayerFolder folder;
    folder.Write(QStringLiteral("velloria.ini"), "OutputMode=1\r\nAutoPlay=0\r\nShowTrayIcon=1\r\n");
    RunningPlayer player(folder.dir.path());
    ASSERT_TRUE(player.Start()) << player.Output().toStdString();
    EXPECT_TRUE(SpinUntil([&] { return !watcher.registeredBy.isEmpty(); }, 20000))
        << "no item registered with the watcher";
    // The item that registered is the player's.
    if (!watcher.registeredBy.isEmpty()) {
        const uint pid = bus.interface()->servicePid(watcher.registeredBy.first()).value();
        EXPECT_EQ(qint64(pid), player.Pid());
    }
    EXPECT_EQ(player.Stop(SIGTERM), 0) << player.Output().toStdString();
}

} // namespace

#include "StatusNotifierTest.moc"
