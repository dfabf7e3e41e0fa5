#include "platform/linux/DBusMessageService.h"

#include "base/FileName.h"
#include "platform/linux/DBusNames.h"
#include "platform/linux/FilesReply.h"

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusReply>

MessagePortAdaptor::MessagePortAdaptor(QObject* parent, const QDBusConnection& bus,
                                       MessageService::Handler handler, MessageService::FilesHandler files)
    : QDBusAbstractAdaptor(parent), bus_(bus), handler_(std::move(handler)), files_(std::move(files)) {}

// The caller gets its reply at once; the message is handled on a later turn of the event loop,
// where the command guards decide as for any other command. A command can take seconds ("next"
// fades the song out first), and a sender need not wait for it.
void MessagePortAdaptor::PostMessage(uint message, int wParam, int lParam) {
    QMetaObject::invokeMethod(
        this, [this, message, wParam, lParam] { handler_(message, wParam, lParam); }, Qt::QueuedConnection);
}

// The names arrive as bytes, so that a file name that is not UTF-8 keeps them (see FileName.h). Like
// a message they are handled on a later turn of the event loop; the caller waits for the answer.
void MessagePortAdaptor::OpenFiles(const QByteArrayList& names, const QDBusMessage& call) {
    call.setDelayedReply(true);
    QStringList decoded;
    for (QByteArray name : names) {
        // GLib's byte strings ("b'...'" in gdbus) carry their terminating NUL; no file name holds one.
        if (name.endsWith('\0')) name.chop(1);
        if (!name.contains('\0')) decoded << DecodeFileName(name);
    }
    QMetaObject::invokeMethod(
        this,
        [this, call, decoded] {
            bus_.send(FilesReply(call, files_ ? files_(decoded) : FilesAnswer::Refused));
        },
        Qt::QueuedConnection);
}

DBusMessageService::DBusMessageService(const QDBusConnection& bus) : bus_(bus) {
    qDBusRegisterMetaType<QByteArrayList>();
}

DBusMessageService::~DBusMessageService() {
    Close();
}

bool DBusMessageService::Open(Handler handler, FilesHandler files) {
    Close();
    if (!bus_.isConnected() || !bus_.interface()) return false;
    object_ = std::make_unique<QObject>();
    new MessagePortAdaptor(object_.get(), bus_, std::move(handler), std::move(files));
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
