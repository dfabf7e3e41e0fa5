// What the information area of the main window shows about the current song: the text box eText,
// the format picture eImage(0) and that picture's tool tip. The readers return it; the window
// shows it as it stands.
#pragma once

#include <QByteArray>
#include <QString>

// Format pictures shown in eImage(0), by resource number.
enum FormatPicture : int {
    NothingKnownPicture = 220,
    UnknownFormatPicture = 221,
    LowQualityPicture = 222,
    About128Picture = 223,
    Exactly128Picture = 224,
    BetterPicture = 225,
    Best320Picture = 226,
};

// The fields of a song's tag one by one, as the desktop's media widgets show them; empty (and track
// 0) where the tag gave none.
struct SongTags {
    QString Artist, Title, Album;
    int Track = 0; // the number at the start of the track field ("3/12" gives 3)
    bool operator==(const SongTags&) const = default;
};

struct FileInfoDisplay {
    QString Text;                      // eText: tag or module name; empty when nothing was read
    int Picture = NothingKnownPicture; // eImage(0)
    QString Tooltip;                   // eImage(0)'s tool tip
    SongTags Tags;                     // the tag's fields (none for a module name)
    QByteArray Cover;                  // the picture the tag carries (front cover first), image bytes
};

// Embedded pictures are read up to this size; a larger one is left out.
inline constexpr qint64 MaxCoverSize = 16 * 1024 * 1024;

// Front covers win over other pictures (ID3v2 and FLAC number the front cover 3): `cover` takes
// `picture` when it is empty or when `picture` is a front cover and the one it holds is not.
inline void KeepCover(QByteArray& cover, bool& coverIsFront, const QByteArray& picture, bool front) {
    if (picture.isEmpty() || (!cover.isEmpty() && (coverIsFront || !front))) return;
    cover = picture;
    coverIsFront = front;
}

// The two settings that decide what is read.
struct FileInfoSwitches {
    bool GetFileInfos = true; // read tags, comments and module names
    bool GetMP3Format = true; // describe the MPEG stream format
};

// The area before anything is read: no text, picture 220, tool tip "no information aviable".
FileInfoDisplay NothingKnown();
