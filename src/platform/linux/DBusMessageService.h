// The message port on the session bus: the service org.velloria.Velloria023Msg with the method
// PostMessage(u message, i wParam, i lParam) on object "/", which queues the message and replies
// at once. A second player queues for the name and takes it over when the first one ends.
#pragma once

#include "platform/MessageService.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QObject>
#include <memory>

class DBusMessageService : public MessageService {
public:
    explicit DBusMessageService(const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~DBusMessageService() override;

    bool Open(Handler handler) override;
    void Close() override;

private:
    QDBusConnection bus_;
    std::unique_ptr<QObject> object_;
};

// The exported interface (internal to the service).
class MessagePortAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velloria.Velloria023Msg")
public:
    MessagePortAdaptor(QObject* parent, MessageService::Handler handler);

public slots:
    // Replies at once; the message is handled afterwards, in the order the messages came.
    void PostMessage(uint message, int wParam, int lParam);

private:
    MessageService::Handler handler_;
};
