/*
 * Recognises JPEG or PNG by the leading bytes, names the file by the SHA-256 of its content and
 * returns its URL.
 */
#include "playback/CoverFile.h"

#include "base/AtomicFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString CoverFileUrl(const QByteArray& image, const QString& folder) {
    const char* extension = image.startsWith("\xFF\xD8\xFF")        ? ".jpg"
                            : image.startsWith("\x89PNG\r\n\x1A\n") ? ".png"
                                                                    : nullptr;
    if (!extension || folder.isEmpty()) return {};
    const QString covers = folder + QStringLiteral("/covers");
    const QString path =
        covers + u'/' +
        QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()) +
        QLatin1String(extension);
    // An existing file is used as it is, since its name stands for its content; the folder is
    // created only when a file must be written.
    if (!QFileInfo::exists(path) && !(QDir().mkpath(covers) && AtomicFile::Write(path, image))) return {};
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}
