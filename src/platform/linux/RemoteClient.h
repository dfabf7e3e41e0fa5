// Client mode, "velloria --send N": posts command N to the running player's message port and
// reports clearly when no player runs.
#pragma once

#include <QDBusConnection>
#include <QString>

struct RemoteClientResult {
    int exitCode = 0; // 0 sent, 1 no player or no bus, 2 bad command number
    QString message;  // for the user; empty when all went well
};

// Sends the command written in `commandText` (a command number) as WM_USER to the player.
RemoteClientResult SendRemoteCommand(const QString& commandText,
                                     const QDBusConnection& bus = QDBusConnection::sessionBus());
