// Songs and folders that another program hands to the running player: "velloria a.mp3 ~/Music"
// started while a player runs (the first stage passes the names on instead of starting a second
// player), and the desktop's media-player interface opening a file. They take the path of the
// command line's songs and folders: added as a drop adds them, the first of them played.
#pragma once

#include "platform/FilesAnswer.h"

#include <QStringList>

class Player;

// Takes `names` (absolute names or "file:" URIs) when the player accepts them: the songs, CD tracks
// and folders among them that exist, or a playlist named alone, which replaces the playlist as a
// dropped one does (the playlist in hand is kept in the default playlist first). Names of nothing
// are never added; with nothing to take the answer is NotSongs. A player locked in kiosk mode or
// deaf to other programs ("/NOMSG") refuses them, as it refuses drops and commands; one that is
// starting, ending or busy answers Busy and adds nothing.
FilesAnswer TakeHandedFiles(Player& p, const QStringList& names);
