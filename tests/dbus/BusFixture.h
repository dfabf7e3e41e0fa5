// A whole player on fakes whose message port and media-player interface are the real ones on the
// test's private session bus (the tests run under dbus-run-session), and a way to run other
// programs against it while the player's event loop runs.
#pragma once

#include "platform/linux/DBusMessageService.h"
#include "platform/linux/MprisService.h"
#include "support/PlayerFixture.h"
#include "support/QtPrinters.h"

#include <QStringList>
#include <functional>
#include <memory>

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs `program` with `arguments` to its end (at most 30 s) while this process handles its events.
ToolRun RunTool(const QString& program, const QStringList& arguments);
// The player executable of this build.
QString PlayerExecutable();
// Lets events run until `done` holds, at most `ms` milliseconds; whether it held.
bool SpinUntil(const std::function<bool()>& done, int ms = 10000);

class BusFixture : public PlayerFixture {
protected:
    BusFixture();
    ~BusFixture() override;

    // Made once the application object exists (the bus connection needs it).
    std::unique_ptr<DBusMessageService> messages;
    std::unique_ptr<MprisService> media;
};
