/*
 * Carries out the session requests as D-Bus calls. The shutdown prompt is looked up in a table of
 * desktop services and sent without waiting, while the two power-off calls block until logind
 * answers or the timeout passes. A missing bus connection ends each request early, with false
 * where there is a result.
 */
#include "platform/linux/LinuxSessionControl.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace {

struct Prompt {
    const char* service;
    const char* path;
    const char* interface;
    const char* method;
    // Must match the method's D-Bus signature in number, type and order; empty for a method that
    // takes none.
    QVariantList arguments;
};

// The desktops' own shutdown dialogs, the first whose service runs is used.
const Prompt* Prompts(int& count) {
    // Static, because the caller keeps using the returned pointer after this function ends. The
    // order is the order of preference.
    static const Prompt prompts[] = {
        {"org.gnome.SessionManager", "/org/gnome/SessionManager", "org.gnome.SessionManager", "Shutdown", {}},
        {"org.kde.LogoutPrompt", "/LogoutPrompt", "org.kde.LogoutPrompt", "promptShutDown", {}},
        {"org.xfce.SessionManager",
         "/org/xfce/SessionManager",
         "org.xfce.Session.Manager",
         "Logout",
         {QVariant(true), QVariant(true)}},
        {"org.mate.SessionManager", "/org/mate/SessionManager", "org.mate.SessionManager", "Shutdown", {}},
    };
    count = int(std::size(prompts));
    return prompts;
}

} // namespace

LinuxSessionControl::LinuxSessionControl(const QDBusConnection& sessionBus, const QDBusConnection& systemBus)
    : session_(sessionBus), system_(systemBus) {}

void LinuxSessionControl::ShowShutdownPrompt() {
    if (!session_.isConnected() || !session_.interface()) return;
    int count = 0;
    const Prompt* prompts = Prompts(count);
    for (int i = 0; i < count; ++i) {
        const Prompt& p = prompts[i];
        // The check has to come before the call: the answer is not awaited, so a failed call could
        // not move the loop on to the next entry. With only Xfce's service running, the first two
        // entries are skipped, the third is called and MATE's is not looked at.
        if (!session_.interface()->isServiceRegistered(QLatin1String(p.service))) continue;
        QDBusMessage call =
            QDBusMessage::createMethodCall(QLatin1String(p.service), QLatin1String(p.path),
                                           QLatin1String(p.interface), QLatin1String(p.method));
        call.setArguments(p.arguments);
        // The dialog stays open while the player goes on: do not wait for an answer.
        session_.asyncCall(call);
        return;
    }
}

namespace {

QDBusMessage LoginManagerCall(const char* method) {
    return QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
        QStringLiteral("org.freedesktop.login1.Manager"), QLatin1String(method));
}

} // namespace

bool LinuxSessionControl::CanPowerOff() {
    if (!system_.isConnected()) return false;
    // Blocks the calling thread for up to 5000 ms. A timeout comes back as an error message, which
    // the type check below turns into false.
    const QDBusMessage reply = system_.call(LoginManagerCall("CanPowerOff"), QDBus::Block, 5000);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
    // "yes", or "challenge" (after authorisation); "no" and "na" say it cannot be done.
    const QString answer = reply.arguments().constFirst().toString();
    return answer == QLatin1String("yes") || answer == QLatin1String("challenge");
}

bool LinuxSessionControl::PowerOff() {
    if (!system_.isConnected()) return false;
    QDBusMessage call = LoginManagerCall("PowerOff");
    call << true; // interactive: logind may ask for authorisation
    // Waits up to 30 seconds, longer than CanPowerOff, since the user may have to authorise first.
    // Only a normal reply counts as success; an error or a timeout gives false.
    return system_.call(call, QDBus::Block, 30000).type() == QDBusMessage::ReplyMessage;
}
