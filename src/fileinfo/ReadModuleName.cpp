/*
 * Picks a fixed name field by the signatures in the first 48 bytes, then reads and trims it as
 * Latin-1.
 */
#include "fileinfo/ReadModuleName.h"

#include "fileinfo/ByteSource.h"

#include <QFile>

namespace {

struct NameField {
    qint64 offset;
    qint64 length;
};

NameField NameFieldOf(ByteSource& source) {
    const QByteArray start = source.ReadAt(0, 48);
    if (start.startsWith("Extended Module: ")) return {17, 20};
    if (start.startsWith("IMPM")) return {4, 26};
    // In a shorter file mid() yields fewer bytes, so the comparison fails and the last case
    // applies.
    if (start.mid(44, 4) == "SCRM") return {0, 28};
    return {0, 20};
}

} // namespace

QString ReadModuleName(QIODevice& device) {
    ByteSource source(device);
    const NameField field = NameFieldOf(source);
    // Must hold the longest field NameFieldOf returns, now 28 bytes.
    char bytes[28];
    if (!source.ReadExact(field.offset, bytes, field.length)) return {};
    QByteArrayView name(bytes, field.length);
    // Cutting at the NUL first lets the loop drop blanks before it.
    if (const qsizetype nul = name.indexOf('\0'); nul >= 0) name = name.first(nul);
    while (!name.isEmpty() && name.back() == ' ')
        name.chop(1);
    return QString::fromLatin1(name);
}

QString ReadModuleName(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return {};
    return ReadModuleName(file);
}
