/*
 * Checks and builds CD track paths character by character. Parse leaves the first three characters
 * to DriveOf, then tests the name itself; Path goes the other way through FileName.
 */
#include "base/CdTrackPath.h"

namespace {

constexpr int MaxTrack = 99999;

bool IsDriveLetter(QChar c) {
    return c.unicode() < 0x80 && c.isLetter();
}

} // namespace

char CdTrackPath::DriveOf(QStringView path) {
    if (path.size() < 2 || path[1] != u':' || !IsDriveLetter(path[0])) return 0;
    if (path.size() > 2 && path[2] != u'/') return 0;
    return static_cast<char>(path[0].toUpper().unicode());
}

bool CdTrackPath::IsDriveFolder(QStringView path) {
    return path.size() == 2 && DriveOf(path) != 0;
}

std::optional<CdTrackPath> CdTrackPath::Parse(QStringView path) {
    const char drive = DriveOf(path);
    QStringView name = path.mid(3);
    if (drive == 0 || path.size() <= 3 || !name.startsWith(u"Track", Qt::CaseInsensitive) ||
        !name.endsWith(u".cda", Qt::CaseInsensitive))
        return std::nullopt;
    // 5 is the length of "Track" and 4 that of ".cda": "Track07.cda" leaves "07". The two cannot
    // overlap, so the length is never negative.
    const QStringView digits = name.mid(5, name.size() - 5 - 4);
    if (digits.isEmpty()) return std::nullopt;
    int track = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        track = track * 10 + (c.unicode() - u'0');
        // Checked at each digit, so a long run of digits stops before it can overflow the int.
        if (track > MaxTrack) return std::nullopt;
    }
    if (track == 0) return std::nullopt;
    return CdTrackPath{drive, track};
}

QString CdTrackPath::FileName(int track) {
    return QStringLiteral("Track%1.cda").arg(track, 2, 10, QChar(u'0'));
}

QString CdTrackPath::Path() const {
    return QChar(drive) + QStringLiteral(":/") + FileName(track);
}
