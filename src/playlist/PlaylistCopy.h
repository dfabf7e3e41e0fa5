// Copying the selected songs: to the end of the playlist under a new header, into a playlist of
// their own (crop), and their names or paths to the clipboard.
#pragma once

class Player;

class PlaylistCopy {
public:
    explicit PlaylistCopy(Player& player) : p_(player) {}

    // Appends a header "» Playlist" and copies of the selected songs below it.
    void CopyToEnd();
    // Keeps only the selected songs, under one header "» Playlist".
    void Crop();
    // Puts the selected songs' file names (or, with `paths`, their full paths) on the clipboard, one
    // per line between two empty lines. Without selected songs, the selected headers' folders.
    void CopyNames(bool paths);

private:
    Player& p_;
};
