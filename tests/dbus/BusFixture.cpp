/*
 * Makes the application object first, then the bus services, and lends them to the player as raw
 * pointers; the destructor stops the remote control while those services still exist.
 */
#include "BusFixture.h"

#include <QCoreApplication>

QCoreApplication& BusTestApp() {
    static int argc = 1;
    static char name[] = "dbus_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

BusFixture::BusFixture() {
    BusTestApp();
    messages = std::make_unique<DBusMessageService>();
    media = std::make_unique<MprisService>();
    p().system.messages = messages.get();
    p().system.media = media.get();
}

BusFixture::~BusFixture() {
    p().remoteControl.Stop();
}
