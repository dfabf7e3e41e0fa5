#include "playlist/FileUris.h"

#include "base/FileName.h"

#include <QSysInfo>

namespace {

constexpr char FileScheme[] = "file:";

// The path part of a "file:" URI ("file:///p", "file://localhost/p", "file:/p"); empty when the
// URI names a file on another host.
QByteArray PathOfFileUri(const QByteArray& uri) {
    QByteArray rest = uri.mid(sizeof(FileScheme) - 1);
    if (rest.startsWith("//")) {
        rest = rest.mid(2);
        const qsizetype slash = rest.indexOf('/');
        if (slash < 0) return {};
        const QByteArray host = rest.left(slash);
        if (!host.isEmpty() && host.compare("localhost", Qt::CaseInsensitive) != 0 &&
            host.compare(QSysInfo::machineHostName().toUtf8(), Qt::CaseInsensitive) != 0)
            return {};
        rest = rest.mid(slash);
    }
    // A query or a fragment is no part of the file's name (a "?" or "#" of a name is encoded).
    const qsizetype end = std::min<qsizetype>(rest.indexOf('?') < 0 ? rest.size() : rest.indexOf('?'),
                                              rest.indexOf('#') < 0 ? rest.size() : rest.indexOf('#'));
    return rest.left(end);
}

} // namespace

QStringList FilesOfUriList(QByteArrayView uriList) {
    QStringList files;
    for (QByteArray line : QByteArray(uriList.data(), uriList.size()).split('\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        if (line.size() < qsizetype(sizeof(FileScheme)) ||
            line.left(sizeof(FileScheme) - 1).compare(FileScheme, Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray path = QByteArray::fromPercentEncoding(PathOfFileUri(line));
        if (!path.startsWith('/') || path.contains('\0')) continue;
        files << DecodeFileName(path);
    }
    return files;
}

QByteArray UriListOf(const QStringList& paths) {
    QByteArray list;
    for (const QString& path : paths)
        if (path.startsWith(u'/')) list += "file://" + EncodeFileName(path).toPercentEncoding("/") + "\r\n";
    return list;
}
