#include "playlist/AllowedItem.h"

#include "base/FileName.h"

#include <sys/stat.h>

namespace {

const SongType* Find(QStringView fileName) {
    // Extensions are ASCII: a name's last few characters are enough.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || fileName.size() - dot > 8) return nullptr;
    return FindSongType(fileName.mid(dot).toLatin1().toStdString());
}

QStringView NameOf(QStringView path) {
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

int AllowedItem(const QString& path) {
    // A name with a NUL in it (from a damaged playlist) names no file.
    // The name's own bytes are asked for, so that a folder whose name is not UTF-8 is found.
    struct stat st {};
    if (!path.isEmpty() && !path.contains(QChar(0)) && stat(EncodeFileName(path).constData(), &st) == 0 &&
        S_ISDIR(st.st_mode))
        return AdmitDirectory;
    const SongType* e = Find(NameOf(path));
    return e ? e->kind : NotAdmitted;
}

int AllowedItemX(QStringView fileName, QStringView disabledFiles) {
    const SongType* e = Find(fileName);
    if (!e) return NotAdmitted;
    if (e->disabledPosition > 0 && e->disabledPosition <= disabledFiles.size() &&
        disabledFiles[e->disabledPosition - 1] == u'1')
        return NotAdmitted;
    return e->kind;
}
