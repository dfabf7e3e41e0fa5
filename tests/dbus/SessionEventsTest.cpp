// The end of the desktop session against a logind stand-in on the private bus and the Quit event
// that Qt delivers when the session manager says "die": only a real end runs the exit, and a held
// exit holds the application's quit.
#include "platform/linux/SessionEvents.h"

#include "BusFixture.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <gtest/gtest.h>

namespace {

// Counts the Quit events that get past the filters installed after it, and keeps them from the
// application (a Quit would end every event loop of this test program).
class QuitCounter : public QObject {
public:
    int seen = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Quit) return false;
        ++seen;
        return true;
    }
};

TEST(SessionEvents, OnlyTheSessionsRealEndRunsTheExit) {
    QCoreApplication& app = BusTestApp();
    QuitCounter quits;
    app.installEventFilter(&quits); // before the watch: it sees what the watch lets through
    int ends = 0;
    bool mayQuit = true;
    SessionEvents events([] {},
                         [&] {
                             ++ends;
                             return mayQuit;
                         },
                         QDBusConnection::sessionBus(), QStringLiteral("c7"));

    QDBusConnection logind =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("logind stand-in"));
    ASSERT_TRUE(logind.registerService(QStringLiteral("org.freedesktop.login1")));
    auto signal = [&](const char* name, const QVariantList& arguments) {
        QDBusMessage m =
            QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                       QStringLiteral("org.freedesktop.login1.Manager"), QLatin1String(name));
        m.setArguments(arguments);
        ASSERT_TRUE(logind.send(m));
    };
    const QVariant path =
        QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/login1/session/x")));
    // A cancelled shutdown and another session's end come first; they change nothing, as the
    // count after the real shutdown shows (one sender's signals arrive in order).
    signal("PrepareForShutdown", {false});
    signal("SessionRemoved", {QStringLiteral("c2"), path});
    signal("PrepareForShutdown", {true});
    ASSERT_TRUE(SpinUntil([&] { return ends > 0; }));
    EXPECT_EQ(ends, 1);
    signal("SessionRemoved", {QStringLiteral("c7"), path});
    ASSERT_TRUE(SpinUntil([&] { return ends > 1; }));
    EXPECT_EQ(ends, 2);

    // The session manager's "die": the exit runs before the application quits; a held exit holds
    // the quit (it ends the application itself once it has run).
    QEvent die(QEvent::Quit);
    mayQuit = false;
    QCoreApplication::sendEvent(&app, &die);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(quits.seen, 0);
    mayQuit = true;
    QCoreApplication::sendEvent(&app, &die);
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(quits.seen, 1);
    app.removeEventFilter(&quits);
    logind.unregisterService(QStringLiteral("org.freedesktop.login1"));
    QDBusConnection::disconnectFromBus(QStringLiteral("logind stand-in"));
}

} // namespace
