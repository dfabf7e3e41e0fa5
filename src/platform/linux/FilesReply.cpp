/*
 * Turns the player's answer into the D-Bus reply for the given call; the error name lets a program
 * tell the refusals apart, while the text is for people.
 */
#include "platform/linux/FilesReply.h"

#include "platform/linux/DBusNames.h"

QDBusMessage FilesReply(const QDBusMessage& call, FilesAnswer answer) {
    switch (answer) {
    case FilesAnswer::Taken:
        return call.createReply();
    case FilesAnswer::NotSongs:
        return call.createErrorReply(
            QLatin1String(DBusNames::NotSongsError),
            QStringLiteral("No song, CD track, folder or playlist among the names (missing, of another type, "
                           "or a type switched off in the settings)"));
    case FilesAnswer::Refused:
        return call.createErrorReply(QLatin1String(DBusNames::RefusedError),
                                     QStringLiteral("The player takes no files from other programs"));
    // Busy leaves the switch for the shared return below, so a value outside the enumeration also
    // gets a reply and the caller is not left waiting.
    case FilesAnswer::Busy:
        break;
    }
    return call.createErrorReply(QLatin1String(DBusNames::BusyError),
                                 QStringLiteral("The player is busy; nothing was added"));
}
