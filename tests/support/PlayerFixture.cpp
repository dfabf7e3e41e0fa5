#include "support/PlayerFixture.h"

#include <QFile>

PlayerFixture::PlayerFixture() : player(std::make_unique<Player>(clock, view)) {
    player->sound.UseLibrary(&sound);
    ConnectSoundToClock();
    // The folder stands for a copy of the player marked portable: its files live beside it.
    QFile(dir.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly);
}

void PlayerFixture::ConnectSoundToClock() {
    // The recording library plays along with fake time and stamps its calls with it.
    clock.OnAdvance = [this](int ms) { sound.Advance(ms); };
    sound.Now = [this] { return clock.Hundredths(); };
}

bool PlayerFixture::Start(const QStringList& arguments) {
    Startup::Process process{dir.filePath(QStringLiteral("velloria")), arguments, 4242};
    return player->startupSequence.Load(process);
}

Player& PlayerFixture::FreshPlayer() {
    player.reset();
    clock = FakeClock();
    ConnectSoundToClock();
    view = FakeView();
    player = std::make_unique<Player>(clock, view);
    player->sound.UseLibrary(&sound);
    player->switches.BasePath = AppPath(QStringLiteral("velloria."));
    return *player;
}

QString PlayerFixture::WriteFile(const QString& name, const QByteArray& content) const {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(content);
    return path;
}

void PlayerFixture::AddEntry(int kind, const QString& path, const QString& text) {
    player->playlist.Append(Playlist::MakeRecord(kind, false, path), text);
}
