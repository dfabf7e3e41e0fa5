#include "playlist/Trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QStringList MoveToTrash(const QStringList& paths) {
    // Qt keeps the trash in the user's data folder. When that folder does not exist it reports
    // success yet moves the file into "files" and "info" folders of the working directory, so the
    // folder is made first and every move is checked by looking for the file afterwards.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (!dataHome.isEmpty()) QDir().mkpath(dataHome);
    QStringList failed;
    for (const QString& path : paths) {
        const QFileInfo before(path);
        if (!before.exists() && !before.isSymLink()) continue;
        QFile file(path);
        const bool moved = file.moveToTrash();
        const QFileInfo after(path);
        if (!moved || after.exists() || after.isSymLink()) failed << path;
    }
    return failed;
}
