/*
 * Runs a player on a fake clock, view and sound library, with its files in one scratch folder per
 * process. The constructor already asks for a path there, so the folder exists before the first
 * run. A target resets the player, writes its input and lets the player load it. Players in the
 * same process share the folder, so equal names mean the same file.
 */
#include "FuzzHarness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// One scratch folder per process, removed at exit.
const QString& ScratchFolder() {
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/velloria-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velloria-fuzz-XXXXXX"));
    static const QString path = dir.path();
    if (!dir.isValid()) {
        std::fprintf(stderr, "fuzz: no scratch folder\n");
        std::abort();
    }
    return path;
}

} // namespace

FuzzPlayer::FuzzPlayer() : player_(std::make_unique<Player>(clock_, view_)) {
    sound_.Recording = false;
    player_->sound.UseLibrary(&sound_);
    player_->switches.BasePath = Path(QStringLiteral("velloria."));
}

void FuzzPlayer::Reset() {
    Player& p = *player_;
    p.settings = Settings();
    p.playlist.Clear();
    p.playlist.CurrentEntry = 0;
    p.autoRefresh.Clear();
    p.autoRefresh.RefreshMinutes = 0;
    p.play = PlayState();
    p.guards = Guards();
}

QString FuzzPlayer::Path(const QString& name) const {
    return ScratchFolder() + u'/' + name;
}

QString FuzzPlayer::Write(const QString& name, const QByteArray& bytes) const {
    const QString path = Path(name);
    QFile file(path);
    // A short write aborts too, so no run goes on with a truncated input.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

QByteArray FuzzPlayer::Read(const QString& name) const {
    QFile file(Path(name));
    // A file that cannot be opened reads as empty.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
