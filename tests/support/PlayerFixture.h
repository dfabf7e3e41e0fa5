// A whole player on fakes: fake clock, fake windows, recording sound library, and a temporary
// folder that stands for the application folder of a copy marked portable (so BasePath and every
// file of the player live there). Start() runs the real start-up sequence. The recording library's songs move
// on with the fake clock.
#pragma once

#include "core/Player.h"
#include "support/FakeClock.h"
#include "support/FakeView.h"
#include "support/QtPrinters.h"
#include "support/RecordingSoundLibrary.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture();

    // Runs the start-up with these arguments (the process command line, without the program).
    bool Start(const QStringList& arguments = {});
    // A path inside the temporary application folder.
    QString AppPath(const QString& name) const { return dir.filePath(name); }
    // Writes a text file (UTF-8, as given) into the application folder and returns its path.
    QString WriteFile(const QString& name, const QByteArray& content) const;
    // Replaces the player by a fresh one (fresh clock and windows, no start-up run) whose BasePath
    // names the test folder. The recording library still plays along with the fresh clock.
    Player& FreshPlayer();
    // Appends an entry to the playlist.
    void AddEntry(int kind, const QString& path, const QString& text);

    QTemporaryDir dir;
    FakeClock clock;
    FakeView view;
    RecordingSoundLibrary sound;
    std::unique_ptr<Player> player;
    Player& p() { return *player; }

private:
    void ConnectSoundToClock();
};
