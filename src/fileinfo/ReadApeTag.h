// The title template filled from an APEv2 tag (as WavPack files carry it) at the end of a file, or
// just before an ID3v1 tag there: the items Artist, Title, Album, Track and Year, keys in any
// letter case, UTF-8 values (the first of several wins). Returns an empty text when the file has
// no such tag. `tags`, when given, receives the fields one by one; `cover` the image of the
// "Cover Art (Front)" item (another "Cover Art" item where there is no front cover).
#pragma once

#include "fileinfo/FileInfoDisplay.h"

#include <QIODevice>
#include <QString>

class ByteSource;

QString ReadApeTag(const QString& path, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadApeTag(QIODevice& device, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadApeTag(ByteSource& source, SongTags* tags = nullptr, QByteArray* cover = nullptr);
