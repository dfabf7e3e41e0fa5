/*
 * Asks the desktop's file manager over the session bus without waiting, and opens the folder
 * itself when there is no bus or the call ends in an error.
 */
#include "platform/FileManager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

Command FolderOpenCommand(const QString& path) {
    const QFileInfo info(path);
    // absolutePath() drops the last component: "/music/a.mp3" opens "/music".
    return {QStringLiteral("xdg-open"), {info.absolutePath()}};
}

void ShowInFileManager(const QString& path) {
    // Holds its own copy of the path, because the reply handler may run it after ShowInFileManager
    // has returned.
    auto openFolder = [path] {
        const Command command = FolderOpenCommand(path);
        QProcess::startDetached(command.program, command.arguments);
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        openFolder();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    // No answer within 5000 ms also counts as an error and opens the folder. The watcher has no
    // parent, so the handler must delete it, and deleteLater() is needed because it is still
    // emitting its signal then.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000));
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [watcher, openFolder] {
        if (watcher->isError()) openFolder();
        watcher->deleteLater();
    });
}

} // namespace platform
