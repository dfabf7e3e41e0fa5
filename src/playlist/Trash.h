// Deleting files to the desktop's trash (the freedesktop trash of the user's data folder).
#pragma once

#include <QStringList>

// Moves the files to the trash. Files that are already gone are skipped; the result lists the
// files that could not be moved.
QStringList MoveToTrash(const QStringList& paths);
