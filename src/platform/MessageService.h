// The player's message port for other programs. It stands where a hidden window would take
// numbered window messages: on Linux a service on the session bus. Messages arrive on the user
// interface thread, one call of the handler each.
#pragma once

#include "platform/FilesAnswer.h"

#include <QStringList>
#include <QtGlobal>
#include <functional>

class MessageService {
public:
    using Handler = std::function<void(quint32 message, qint32 wParam, qint32 lParam)>;
    // Songs and folders handed over by another program: absolute names or "file:" URIs, in their
    // order. The caller learns the answer.
    using FilesHandler = std::function<FilesAnswer(const QStringList& names)>;

    virtual ~MessageService() = default;
    // Starts taking messages; false when the port cannot be opened (the player then still works,
    // but no other program reaches it).
    virtual bool Open(Handler handler, FilesHandler files) = 0;
    virtual void Close() = 0;
};
