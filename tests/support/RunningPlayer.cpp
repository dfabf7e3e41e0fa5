/*
 * Runs the player as a child process based in a given folder and judges it ready once its name is
 * taken on the session bus. A test can put files in the folder before Start, end the process with
 * Stop and then look at the exit code, the output and the files left behind.
 */
#include "support/RunningPlayer.h"

#include "support/ToolRun.h"

#include <QDir>
#include <QFile>
#include <csignal>

namespace {

// gdbus prints the reply as text, "(true,)" or "(false,)", so looking for the word is enough.
bool MessagePortAnswers() {
    const ToolRun run = RunTool(
        QStringLiteral("gdbus"),
        {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
         QStringLiteral("org.freedesktop.DBus"), QStringLiteral("--object-path"),
         QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
         QStringLiteral("org.freedesktop.DBus.NameHasOwner"), QStringLiteral("org.velloria.Velloria023Msg")});
    return run.out.contains(QStringLiteral("true"));
}

} // namespace

QString PlayerFolder::Path(const QString& name) const {
    return QDir(dir.path()).filePath(name);
}

// A file that can't be opened reads the same as an empty one.
QString PlayerFolder::Read(const QString& name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool PlayerFolder::Write(const QString& name, const QByteArray& content) const {
    QFile file(Path(name));
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

RunningPlayer::~RunningPlayer() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        // Waits so that the process is gone before its QProcess is destroyed.
        process_.waitForFinished(10000);
    }
}

bool RunningPlayer::Start(const QStringList& arguments) {
    process_.setProcessChannelMode(QProcess::MergedChannels);
    // The X11 keyboard library reads strings past their end in a way the strict string check
    // reports; the player itself is checked with it in every other test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asan = environment.value(QStringLiteral("ASAN_OPTIONS"));
    // Added last because later sanitizer options win; "a=1" becomes "a=1:strict_string_checks=0".
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       asan + (asan.isEmpty() ? "" : ":") + QStringLiteral("strict_string_checks=0"));
    process_.setProcessEnvironment(environment);
    process_.start(PlayerExecutable(), QStringList{QStringLiteral("/BASE=") +
                                                   QDir(folder_).filePath(QStringLiteral("velloria"))} +
                                           arguments);
    if (!process_.waitForStarted(10000)) return false;
    // Also stops waiting when the player exits early, so a failed start doesn't cost the full
    // minute; the state check then tells the two cases apart.
    return SpinUntil([&] { return process_.state() == QProcess::NotRunning || MessagePortAnswers(); },
                     60000) &&
           process_.state() == QProcess::Running;
}

int RunningPlayer::Stop(int signal) {
    ::kill(static_cast<pid_t>(process_.processId()), signal);
    if (!SpinUntil([&] { return process_.state() == QProcess::NotRunning; }, 60000)) return -1;
    // A timeout and a death by signal both give -1.
    return process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
}

QString RunningPlayer::Output() {
    // Takes what has arrived since the last call, with error output mixed in.
    return QString::fromUtf8(process_.readAll());
}
