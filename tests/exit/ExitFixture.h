// A started player on fakes with recording system services, for the exit's tests.
#pragma once

#include "support/FakeServices.h"
#include "support/PlayerFixture.h"
#include "support/QtPrinters.h"

class ExitFixture : public PlayerFixture {
protected:
    ExitFixture() : messages(log), keys(log), session(log) {
        p().system.messages = &messages;
        p().system.keys = &keys;
        p().system.session = &session;
    }
    // Starts the player with `arguments`; global keys on.
    void StartPlayer(const QStringList& arguments = {}) {
        p().settings.GlobalPlayKeys = true; // as if read from the settings file
        ASSERT_TRUE(Start(arguments));
        log.entries.clear();
        keys.calls.clear();
        sound.Clear();
    }
    // A song loaded and sounding.
    void Playing() {
        p().play.Playing = true;
        p().play.SongKind = StreamKind;
        p().play.SongPath = QStringLiteral("/music/a.mp3");
    }

    ServiceLog log;
    FakeMessageService messages;
    FakeGlobalKeys keys;
    FakeSessionControl session;
};
