/*
 * Picks an absolute path from the environment or the home-folder default.
 */
#include "base/XdgFolder.h"

#include <QDir>

QString XdgFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}
