// A CD track as the playlist names it: the drive's letter and a colon stand for the drive's folder
// ("D:"), which holds one "TrackNN.cda" per track of the disc in it ("D:/Track07.cda"). The
// playlist file stores tracks so; this is the one place that reads and builds such names.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>

struct CdTrackPath {
    char drive = 0; // 'A'..'Z'
    int track = 0;  // 1..99999

    // A track's path: the drive, "/Track", digits, ".cda", letters in any case. Nothing for any other
    // path (another name, a track 0, more folders, no digits).
    static std::optional<CdTrackPath> Parse(QStringView path);
    // The drive of a drive's folder or of a path in it ("D:", "d:/", "D:/Track07.cda" give 'D');
    // 0 for any other path.
    static char DriveOf(QStringView path);
    // The drive's folder itself, as a scan names it ("D:").
    static bool IsDriveFolder(QStringView path);
    // A track's name in its drive's folder, its number of two digits at least: "Track07.cda".
    static QString FileName(int track);

    QString Path() const;
    bool operator==(const CdTrackPath&) const = default;
};
