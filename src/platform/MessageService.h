// The player's message port for other programs. It stands where a hidden window would take
// numbered window messages: on Linux a service on the session bus. Messages arrive on the user
// interface thread, one call of the handler each.
#pragma once

#include <QtGlobal>
#include <functional>

class MessageService {
public:
    using Handler = std::function<void(quint32 message, qint32 wParam, qint32 lParam)>;

    virtual ~MessageService() = default;
    // Starts taking messages; false when the port cannot be opened (the player then still works,
    // but no other program reaches it).
    virtual bool Open(Handler handler) = 0;
    virtual void Close() = 0;
};
