// Reading a song's file information when it opens: MPEG header and tags, Ogg comments, module name.
// Shown in the information area (eImage(0), eText) and the title.
#pragma once

class Player;

class SongInfo {
public:
    explicit SongInfo(Player& player) : p_(player) {}

    void ReadMpegInfo();
    void ReadOggComments();
    void ReadModuleName();

private:
    Player& p_;
};
