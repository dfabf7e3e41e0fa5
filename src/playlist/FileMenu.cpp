#include "playlist/FileMenu.h"

#include "core/Player.h"

#include <QFileInfo>
#include <QStringList>

void FileMenu::ListPlaylists() {}

int FileMenu::AllowedItem(const QString& path) {
    if (!path.contains(QChar(0)) && QFileInfo(path).isDir()) return 1; // no file name holds a NUL
    const QStringView name = QStringView(path).mid(path.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0) return 0;
    const QString ext = name.mid(dot + 1).toString().toUpper();
    static const QStringList streams{"WAV", "MP2", "MP3", "OGG", "WMA"};
    static const QStringList modules{"IT", "XM", "MOD", "S3M", "MID", "MIDI"};
    if (streams.contains(ext)) return 3;
    if (modules.contains(ext)) return 2;
    if (ext == QLatin1String("CDA")) return 4;
    if (ext == QLatin1String("M3U")) return 255;
    return 0;
}
