/*
 * Checks a command typed as text, then delivers it to the running player by a blocking D-Bus call.
 * The checks run from cheapest to dearest: number, permitted command, bus, running player, so bad
 * input returns code 2 without touching the bus.
 */
#include "platform/linux/RemoteClient.h"

#include "base/TextTable.h"
#include "base/WindowMessages.h"
#include "core/CommandTable.h"
#include "platform/linux/DBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

RemoteClientResult SendRemoteCommand(const QString& commandText, const QDBusConnection& bus) {
    bool isNumber = false;
    // Blanks around the number are accepted; empty text is not a number and yields code 2.
    const qint64 command = commandText.trimmed().toLongLong(&isNumber);
    if (!isNumber) return {2, Text(704)};
    if (!IsRemoteCommand(command)) return {2, Text(703, commandText.trimmed())};
    if (!bus.isConnected() || !bus.interface()) return {1, Text(702, bus.lastError().message())};
    const QString service = QLatin1String(DBusNames::MessageService);
    if (!bus.interface()->isServiceRegistered(service)) return {1, Text(701, service)};

    QDBusMessage call = QDBusMessage::createMethodCall(service, QLatin1String(DBusNames::MessagePath),
                                                       QLatin1String(DBusNames::MessageInterface),
                                                       QStringLiteral("PostMessage"));
    // The C++ types fix the D-Bus signature: one unsigned and two signed 32-bit integers.
    call << uint(WindowMessage::User) << int(command) << 0;
    // Waits up to 60 seconds; a timeout comes back as an error message and ends in text 705.
    const QDBusMessage reply = bus.call(call, QDBus::Block, 60000);
    if (reply.type() == QDBusMessage::ErrorMessage) {
        // The player may have ended between the look-up and the call.
        if (reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown") ||
            reply.errorName() == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner"))
            return {1, Text(701, service)};
        return {1, Text(705, reply.errorMessage())};
    }
    return {};
}
