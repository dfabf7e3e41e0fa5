// A whole player on fakes whose message port and media-player interface are the real ones on the
// test's private session bus (the tests run under dbus-run-session), and a way to run other
// programs against it while the player's event loop runs.
#pragma once

#include "platform/linux/DBusMessageService.h"
#include "platform/linux/MprisService.h"
#include "support/PlayerFixture.h"
#include "support/QtPrinters.h"
#include "support/ToolRun.h"

#include <memory>

class QCoreApplication;

// The tests' one application object (the bus connection needs one), made on first use.
QCoreApplication& BusTestApp();

class BusFixture : public PlayerFixture {
protected:
    BusFixture();
    ~BusFixture() override;

    // Made once the application object exists (the bus connection needs it).
    std::unique_ptr<DBusMessageService> messages;
    std::unique_ptr<MprisService> media;
};
