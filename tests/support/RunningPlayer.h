// The real player executable, run by a test: started with its files in a folder of the test's
// (through "/BASE="), ready once its message port is on the session bus, ended by a signal.
// Needs a session bus and a display (run the test under xvfb-run and dbus-run-session) and an
// application object.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A temporary folder for the player's files and songs.
class PlayerFolder {
public:
    QString Path(const QString& name) const;
    // The file's text (UTF-8), empty when it cannot be read.
    QString Read(const QString& name) const;
    bool Write(const QString& name, const QByteArray& content) const;

    QTemporaryDir dir;
};

class RunningPlayer {
public:
    // The player's files are `folder`/velloria.*.
    explicit RunningPlayer(const QString& folder) : folder_(folder) {}
    ~RunningPlayer();

    // Starts the player with `arguments` after "/BASE=..."; true once its message port answers
    // (at most 60 s). False when it ended or never answered (Output() tells why).
    bool Start(const QStringList& arguments = {});
    // Sends `signal` and waits for the end (at most 60 s); the exit code, -1 for a crash or a time-out.
    int Stop(int signal);
    QString Output();
    qint64 Pid() const { return process_.processId(); }

private:
    QString folder_;
    QProcess process_;
};
