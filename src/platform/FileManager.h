// Showing a file in the desktop's file manager.
#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Asks the file manager (org.freedesktop.FileManager1 on the session bus) to show the file with
// its folder; when no file manager answers, opens the folder with xdg-open. The path is passed as
// an argument, never through a shell. Failures are ignored.
void ShowInFileManager(const QString& path);

// The fallback command for a path: the program and its arguments.
struct Command {
    QString program;
    QStringList arguments;
};
Command FolderOpenCommand(const QString& path);

} // namespace platform
