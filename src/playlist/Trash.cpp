#include "playlist/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// A path inside a freedesktop trash: ".../Trash/files/name" (the user's trash),
// ".../.Trash-1000/files/name" or ".../.Trash/1000/files/name" (a volume's trash).
bool IsInTrash(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    if (!info.isAbsolute()) return false;
    QDir files = info.absoluteDir();
    if (files.dirName() != QLatin1String("files")) return false;
    QDir trash = files;
    if (!trash.cdUp()) return false;
    const QString name = trash.dirName();
    if (name == QLatin1String("Trash") || name.startsWith(QLatin1String(".Trash-"))) return true;
    return trash.cdUp() && trash.dirName() == QLatin1String(".Trash");
}

} // namespace

QStringList MoveToTrash(const QStringList& paths) {
    // The user's trash lives in the data folder; it is made first. Where Qt cannot set up a trash it
    // may still report success after moving the file into "files" and "info" folders of the working
    // directory, so every move is checked: the file must have landed in a trash, otherwise it is
    // put back and reported.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty()) {
        QDir().mkpath(dataHome + QStringLiteral("/Trash/files"));
        QDir().mkpath(dataHome + QStringLiteral("/Trash/info"));
    }
    QStringList failed;
    for (const QString& path : paths) {
        const QFileInfo before(path);
        if (!before.exists() && !before.isSymLink()) continue; // already gone: nothing to delete
        QString inTrash;
        const bool moved = QFile::moveToTrash(path, &inTrash);
        if (moved && IsInTrash(inTrash) && !QFileInfo(path).exists()) continue;
        if (moved && !inTrash.isEmpty() && !IsInTrash(inTrash) && QFileInfo::exists(inTrash)) {
            const QFileInfo stray(inTrash);
            QFile::rename(stray.absoluteFilePath(), path);
            QDir files = stray.absoluteDir();
            const QString info = files.absoluteFilePath(QStringLiteral("../info"));
            QFile::remove(info + u'/' + stray.fileName() + QStringLiteral(".trashinfo"));
            // The folders made for the stray move go when they are empty.
            QDir().rmdir(info);
            QDir().rmdir(files.absolutePath());
        }
        failed << path;
    }
    return failed;
}
