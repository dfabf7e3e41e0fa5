// Running another program from a test while this process's event loop keeps running (so that a
// player in this process answers it), and waiting for something to happen. An application object
// must exist.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

struct ToolRun {
    int exitCode = -1; // -1: crashed, could not start or timed out
    QString out;
    QString err;
};

// Runs `program` with `arguments` to its end, at most 30 s.
ToolRun RunTool(const QString& program, const QStringList& arguments);
// Lets events run until `done` holds, at most `ms` milliseconds; whether it held.
bool SpinUntil(const std::function<bool()>& done, int ms = 10000);
// The player executable of this build.
QString PlayerExecutable();
