// What the running player answers when another program hands it songs and folders (a second start
// of the executable with file arguments, the desktop's media-player interface).
#pragma once

enum class FilesAnswer {
    Taken,    // added as a drop adds them; the first of them plays
    NotSongs, // nothing to take among them (names of nothing, files the player does not play)
    Refused,  // the player takes nothing from other programs (kiosk mode, "/NOMSG")
    Busy,     // the player is starting, ending or busy with other work; nothing was added
};
