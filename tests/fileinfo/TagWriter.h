// Tags written by TagLib, the reference the readers are checked against.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// Text encodings of ID3v2 frames as TagLib names them.
enum class FrameEncoding { Latin1, Utf16, Utf16BigEndian, Utf8 };

struct TextFrame {
    const char* id;     // "TPE1", "TIT2", ...
    QStringList values; // several values make a multi-value frame (version 2.4)
    FrameEncoding encoding = FrameEncoding::Latin1;
};

struct Id3v1Fields {
    QString title{}, artist{}, album{}, comment{};
    unsigned year = 0, track = 0;
};

// Replaces the tags of an MP3 file by an ID3v2 tag of version 2.3 or 2.4 with these frames.
bool WriteId3v2(const QString& path, int version, const std::vector<TextFrame>& frames);
// Adds an ID3v1 tag, keeping an ID3v2 tag that is there.
bool WriteId3v1(const QString& path, const Id3v1Fields& fields);
// Replaces the comments of an Ogg Vorbis file (TagLib writes them sorted by key, upper-cased).
bool WriteVorbisComments(const QString& path, const std::vector<std::pair<QString, QString>>& fields);
