// The song name a tracker module carries in its header: XM (20 characters at offset 17), IT (26 at
// offset 4), S3M (28 at offset 0) and MOD (20 at offset 0, also for any file that is none of the
// others). The name ends at its first NUL; trailing blanks are dropped. Empty when the module has
// no name or the file is too short to hold one.
#pragma once

#include <QIODevice>
#include <QString>

QString ReadModuleName(const QString& path);
QString ReadModuleName(QIODevice& device);
