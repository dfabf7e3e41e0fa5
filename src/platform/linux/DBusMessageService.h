// The message port on the session bus: the service org.velloria.Velloria023Msg with the method
// PostMessage(u message, i wParam, i lParam) on object "/", which queues the message and replies
// at once, and OpenFiles(aay names), which hands songs and folders to the player and replies once the
// player has answered. A second player queues for the name and takes it over when the first one ends.
#pragma once

#include "platform/MessageService.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <memory>

class DBusMessageService : public MessageService {
public:
    explicit DBusMessageService(const QDBusConnection& bus = QDBusConnection::sessionBus());
    ~DBusMessageService() override;

    bool Open(Handler handler, FilesHandler files) override;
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
    MessagePortAdaptor(QObject* parent, const QDBusConnection& bus, MessageService::Handler handler,
                       MessageService::FilesHandler files);

public slots:
    // Replies at once; the message is handled afterwards, in the order the messages came.
    void PostMessage(uint message, int wParam, int lParam);
    // The names are handed over on a later turn of the event loop, like a message; the reply
    // follows the player's answer.
    void OpenFiles(const QByteArrayList& names, const QDBusMessage& call);

private:
    QDBusConnection bus_;
    MessageService::Handler handler_;
    MessageService::FilesHandler files_;
};
