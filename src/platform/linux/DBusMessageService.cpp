#include "platform/linux/DBusMessageService.h"

#include "platform/linux/DBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

MessagePortAdaptor::MessagePortAdaptor(QObject* parent, MessageService::Handler handler)
    : QDBusAbstractAdaptor(parent), handler_(std::move(handler)) {}

// The caller gets its reply at once; the message is handled on a later turn of the event loop,
// where the command guards decide as for any other command. A command can take seconds ("next"
// fades the song out first), and a sender need not wait for it.
void MessagePortAdaptor::PostMessage(uint message, int wParam, int lParam) {
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { handler_(message, wParam, lParam); }, Qt::QueuedConnection);
}

DBusMessageService::DBusMessageService(const QDBusConnection& bus) : bus_(bus) {}

DBusMessageService::~DBusMessageService() {
    Close();
}

bool DBusMessageService::Open(Handler handler) {
    Close();
    if (!bus_.isConnected() || !bus_.interface()) return false;
    object_ = std::make_unique<QObject>();
    new MessagePortAdaptor(object_.get(), std::move(handler));
    if (!bus_.registerObject(QLatin1String(DBusNames::MessagePath), object_.get())) {
        object_.reset();
        return false;
    }
    // Queue for the name when another player holds it: this one takes over when that one ends.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus_.interface()->registerService(QLatin1String(DBusNames::MessageService),
                                          QDBusConnectionInterface::QueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        Close();
        return false;
    }
    return true;
}

void DBusMessageService::Close() {
    if (!object_) return;
    bus_.unregisterObject(QLatin1String(DBusNames::MessagePath));
    if (bus_.interface()) bus_.interface()->unregisterService(QLatin1String(DBusNames::MessageService));
    object_.reset();
}
