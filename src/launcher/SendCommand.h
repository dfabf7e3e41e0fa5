// "velloria --send N": posts command N to the running player's message port over the session bus
// and reports clearly when no player runs. It speaks to the bus through libdbus alone, so that a
// command reaches the player without starting the window program.
#pragma once

#include <string>
#include <string_view>

struct SendResult {
    int exitCode = 0;    // 0 sent, 1 no player or no bus, 2 bad command number
    std::string message; // for the user; empty when all went well
};

// Sends the command written in `commandText` (a command number) as WM_USER to the player on the
// session bus.
SendResult SendCommand(std::string_view commandText);
