// "velloria a.mp3 ~/Music" while a player runs, as a file manager's "Open with" starts it: the
// running player takes the songs and folders (adds them as a drop does and plays the first), or a
// playlist named alone (which replaces its playlist, as a dropped one does), instead of a second
// player starting. Names it cannot take are told on the way. Only a command line of nothing but
// names is handed over; a switch keeps its meaning for a player of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

// The names to hand over, in their order, made absolute in `currentFolder` (a "file:" URI stays as
// it is; every name keeps its bytes); nothing when an argument is a switch or no argument names
// anything.
std::optional<std::vector<std::string>> HandOffNames(int argc, char** argv, const std::string& currentFolder);

struct HandOffResult {
    bool handled = false; // false: no player runs (a player of its own starts)
    int exitCode = 0;     // when handled: 0 something was taken, 1 nothing was
    std::string message;  // for the user, a line each ("\n" after each); empty when all went well
};

// Hands `names` to the player that owns the message port on the session bus: those that name
// nothing ("no such file: ...") or a file of a type it does not play ("not a song the player
// plays: ...") are told instead. A player that is busy (still starting, for one) is asked again for
// a while.
HandOffResult HandToRunningPlayer(const std::vector<std::string>& names);
