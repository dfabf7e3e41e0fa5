/*
 * Builds the version text, with the minor number padded to two digits: 1 and 2 give "1.02".
 */
#include "ui/VersionLine.h"

#include "base/TextTable.h"

QString VersionLine(int major, int minor, int revision) {
    const QString version =
        QString::number(major) + u'.' + QStringLiteral("%1").arg(minor, 2, 10, QChar(u'0'));
    if (revision == 0) return Text(120, version);
    // The version holds only digits and a dot, so it adds no percent sign that this replacement
    // could hit.
    return Text(121, version).replace(u'%', QString::number(revision));
}

QString PlayerVersionLine() {
    return VersionLine(VELLORIA_VERSION_MAJOR, VELLORIA_VERSION_MINOR, VELLORIA_VERSION_PATCH);
}
