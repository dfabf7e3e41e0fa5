// What the running player answers when another program hands it songs and folders (a second start
// of the executable with file arguments, the desktop's media-player interface).
#pragma once

enum class FilesAnswer {
    Taken,    // added as a drop adds them; the first of them plays
    NotSongs, // no song, CD track or folder among them (a playlist named alone): not taken
    Refused,  // the player takes nothing from other programs (kiosk mode, "/NOMSG")
    Busy,     // the player is starting, ending or busy with other work; nothing was added
};
