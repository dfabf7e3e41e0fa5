#include "playlist/FileMenu.h"

#include "core/Player.h"

#include <QFile>
#include <QStringList>
#include <sys/stat.h>

void FileMenu::ListPlaylists() {}

int FileMenu::AllowedItem(const QString& path) {
    struct stat attributes;
    if (!path.contains(QChar(0)) && ::stat(QFile::encodeName(path).constData(), &attributes) == 0 &&
        S_ISDIR(attributes.st_mode))
        return 1;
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
