// The title template filled from the iTunes-style tags of an MP4 file (.m4a, .mp4: AAC or ALAC):
// the items "©ART" (artist), "©nam" (title), "©alb" (album), "trkn" (track number) and "©day"
// (year) under moov/udta/meta/ilst, each with its value in a "data" box. Text values are UTF-8.
// Returns an empty text when the file has no such list or cannot be read as an MP4 file. `tags`,
// when given, receives the fields one by one; `cover` the image of the "covr" item.
#pragma once

#include "fileinfo/FileInfoDisplay.h"

#include <QIODevice>
#include <QString>

class ByteSource;

QString ReadMp4Tags(const QString& path, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadMp4Tags(QIODevice& device, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadMp4Tags(ByteSource& source, SongTags* tags = nullptr, QByteArray* cover = nullptr);
