// The title template filled from the Vorbis comments of a FLAC file (its VORBIS_COMMENT metadata
// block), by the rules of the Ogg comment reader. An ID3v2 tag some programs put in front of the
// "fLaC" mark is passed over. Returns an empty text when the file has no comment block or cannot
// be read as a FLAC file. `tags`, when given, receives the fields one by one; `cover` the image of
// a PICTURE block (the front cover first).
#pragma once

#include "fileinfo/FileInfoDisplay.h"

#include <QIODevice>
#include <QString>

class ByteSource;

QString ReadFlacComments(const QString& path, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadFlacComments(QIODevice& device, SongTags* tags = nullptr, QByteArray* cover = nullptr);
QString ReadFlacComments(ByteSource& source, SongTags* tags = nullptr, QByteArray* cover = nullptr);
