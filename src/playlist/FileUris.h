// Lists of files as other desktop programs hand them over in drag and drop: text/uri-list, one
// "file://" URI a line. The bytes of each file name survive the trip both ways (see FileName.h).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The local files a uri-list names, in its order. Comment lines, URIs of other schemes and of other
// hosts, and URIs that name no absolute path (or a name with a NUL in it) are left out.
QStringList FilesOfUriList(QByteArrayView uriList);
// The uri-list of the absolute file names among `paths` (a CD track's "D:/Track01.cda" is no file
// of this system): "file://" URIs, every byte outside the unreserved characters and "/"
// percent-encoded, each line ended by CR LF.
QByteArray UriListOf(const QStringList& paths);
