#include "playlist/AllowedItem.h"

#include "base/FileName.h"

#include <sys/stat.h>

namespace {

struct Extension {
    const char* name;
    int kind;
    int disabledPosition; // 1-based position in DisabledFiles, 0: never disabled
};

constexpr Extension Extensions[] = {
    {"WAV", AdmitStream, 1},   {"MP2", AdmitStream, 2}, {"MP3", AdmitStream, 2},  {"OGG", AdmitStream, 3},
    {"WMA", AdmitStream, 4},   {"IT", AdmitModule, 5},  {"XM", AdmitModule, 5},   {"MOD", AdmitModule, 5},
    {"S3M", AdmitModule, 5},   {"MID", AdmitModule, 6}, {"MIDI", AdmitModule, 6}, {"CDA", AdmitCdTrack, 7},
    {"M3U", AdmitPlaylist, 0},
};

const Extension* Find(QStringView fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0) return nullptr;
    const QStringView ext = fileName.mid(dot + 1);
    for (const Extension& e : Extensions)
        if (ext.compare(QLatin1String(e.name), Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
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
    const Extension* e = Find(NameOf(path));
    return e ? e->kind : NotAdmitted;
}

int AllowedItemX(QStringView fileName, QStringView disabledFiles) {
    const Extension* e = Find(fileName);
    if (!e) return NotAdmitted;
    if (e->disabledPosition > 0 && e->disabledPosition <= disabledFiles.size() &&
        disabledFiles[e->disabledPosition - 1] == u'1')
        return NotAdmitted;
    return e->kind;
}
