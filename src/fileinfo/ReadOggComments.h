// The title template filled from the comments of an Ogg Vorbis (or Opus) file: ARTIST, TITLE,
// ALBUM, TRACKNUMBER and DATE, keys in any letter case, values in UTF-8. The first comment of a
// key wins; an empty value gives an empty field. Returns an empty text when the file has no
// comments or cannot be read as such a file. `tags`, when given, receives the fields one by one;
// `cover` the picture of a METADATA_BLOCK_PICTURE comment (the front cover first).
#pragma once

#include "fileinfo/FileInfoDisplay.h"

#include <QIODevice>
#include <QString>

class ByteSource;

QString ReadOggComments(const QString& path, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadOggComments(QIODevice& device, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadOggComments(ByteSource& source, SongTags* tags = nullptr, QByteArray* cover = nullptr);
