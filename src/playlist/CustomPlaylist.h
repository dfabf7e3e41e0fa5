// The custom playlist ("Create custom playlist...", frmCPList): a new group at the end of the
// playlist that holds, per search string, copies of the songs whose displayed text contains it.
#pragma once

#include <QString>

class Player;

class CustomPlaylist {
public:
    explicit CustomPlaylist(Player& player) : p_(player) {}

    // Appends the group for the search strings of SearchText (one a line; blank lines and lines of
    // only spaces are skipped): a header "» Playlist", then per string a line saying it found
    // nothing, one copy of the one song it found, or a header of its results with their copies.
    // The group header ends up selected. Nothing for an empty playlist or empty SearchText, or while
    // the player works.
    void CreatePList();

    QString SearchText;      // the text of the search window, kept between its openings
    bool CPListOpen = false; // frmCPList is loaded

private:
    Player& p_;
};
