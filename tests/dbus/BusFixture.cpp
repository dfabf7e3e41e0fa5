#include "BusFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

namespace {

QCoreApplication& App() {
    static int argc = 1;
    static char name[] = "dbus_tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app ? *app : *QCoreApplication::instance();
}

} // namespace

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    App();
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    ToolRun run;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("timed out");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString PlayerExecutable() {
    return qEnvironmentVariable("VELLORIA_BIN") + QStringLiteral("/velloria");
}

bool SpinUntil(const std::function<bool()>& done, int ms) {
    App();
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

BusFixture::BusFixture() {
    App();
    messages = std::make_unique<DBusMessageService>();
    media = std::make_unique<MprisService>();
    p().system.messages = messages.get();
    p().system.media = media.get();
}

BusFixture::~BusFixture() {
    p().remoteControl.Stop();
}
