// libdbus handles of the first stage that free themselves: a private session-bus connection, a
// message, an error.
#pragma once

#include <dbus/dbus.h>
#include <memory>

struct ConnectionClose {
    void operator()(DBusConnection* bus) const {
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
};
struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using BusConnection = std::unique_ptr<DBusConnection, ConnectionClose>;
using BusMessage = std::unique_ptr<DBusMessage, MessageUnref>;

struct BusError {
    BusError() { dbus_error_init(&error); }
    ~BusError() { dbus_error_free(&error); }
    BusError(const BusError&) = delete;
    BusError& operator=(const BusError&) = delete;
    const char* Message() const { return error.message ? error.message : ""; }
    // True when no program owns the called name (a name without an owner is answered at once when
    // the call does not start a service).
    bool NoOwner() const {
        return dbus_error_has_name(&error, DBUS_ERROR_SERVICE_UNKNOWN) ||
               dbus_error_has_name(&error, DBUS_ERROR_NAME_HAS_NO_OWNER);
    }
    DBusError error;
};

// A connection of its own to the session bus (nothing else in this process shares it, and it is
// closed with the handle); null with `error` set when the bus cannot be reached.
inline BusConnection ConnectSessionBus(BusError& error) {
    BusConnection bus(dbus_bus_get_private(DBUS_BUS_SESSION, &error.error));
    if (bus) dbus_connection_set_exit_on_disconnect(bus.get(), false);
    return bus;
}
