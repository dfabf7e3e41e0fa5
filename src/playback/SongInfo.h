// The current song's file information in the information area: its tag or module name in eText,
// its MPEG format picture in eImage(0) with the format line as tool tip. Read when a song opens and
// again when the user switches file information or format detection on (ReadLate).
#pragma once

#include "fileinfo/FileInfoDisplay.h"

#include <QString>

class Player;

class SongInfo {
public:
    explicit SongInfo(Player& player) : p_(player) {}

    // Called when a song opens, each for its kind of file.
    void ReadMpegInfo() { ShowCurrentSong(); }
    void ReadOggComments() { ShowCurrentSong(); } // Ogg, Opus and FLAC comments, MP4 tags
    void ReadModuleName() { ShowCurrentSong(); }
    // Re-reads the current song. Only an empty argument or the single character 1 asks for it.
    void ReadLate(const QString& argument = QString());
    // The area as it is when nothing is known: no text, picture 220, "no information aviable".
    void ResetInfoArea();
    // The current song's tag fields as shown in the area (empty when none were read).
    const SongTags& Tags() const { return tags_; }
    // The file URL of the current song's embedded cover, kept in the cache folder ("" when none).
    const QString& CoverUrl() const { return coverUrl_; }

private:
    void ShowCurrentSong();
    void Show(const FileInfoDisplay& info);

    Player& p_;
    SongTags tags_;
    QString coverUrl_;
};
