// Flags that guard the player's work. While one is set, what arrives (a command, a click, a clock
// tick) is dropped, not queued.
#pragma once

struct Guards {
    bool Busy = false;        // the window is busy (SetBusy); the menu bar is greyed
    bool Working = false;     // a playlist or sound-system operation is running
    bool FadeBusy = false;    // a fade is running
    bool Crossfading = false; // a crossfade is running
    bool EndWatch = false;    // end-of-song detection is armed
    int SwitchState = 0;      // deferred song change in progress
    bool Refreshing = false;  // a directory scan is adding entries
    bool Quitting = false;    // the exit is running
};
