// The reply to a call that handed songs and folders to the player: empty when they were taken,
// else the error that names the player's answer (DBusNames.h).
#pragma once

#include "platform/FilesAnswer.h"

#include <QDBusMessage>

QDBusMessage FilesReply(const QDBusMessage& call, FilesAnswer answer);
