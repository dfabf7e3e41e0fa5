/*
 * Runs a child process or waits for a condition while events of the calling process are still
 * handled. RunTool blocks in a local event loop that the child's end, a process error or a 30 s
 * timer quits, then reads both output channels. SpinUntil handles events in slices of at most 20
 * ms between two checks of its condition.
 */
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>

ToolRun RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    process.start(program, arguments);
    loop.exec();
    ToolRun run;
    // After a time-out the child is killed and waited for before the QProcess goes out of scope;
    // exitCode keeps its default of -1, and what the child had printed is dropped.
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

bool SpinUntil(const std::function<bool()>& done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // The condition is tested before the time, so one that already holds succeeds without any
        // event being handled.
        if (timer.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

QString PlayerExecutable() {
    return qEnvironmentVariable("VELLORIA_BIN") + QStringLiteral("/velloria");
}
