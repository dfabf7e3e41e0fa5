/*
 * Holds one row for each command or run of commands, with its guard bits and whether it may come
 * from outside. FindCommand is the one lookup; IsRemoteCommand and CommandGuards read their answer
 * from the row it finds. PassesGuards in the dispatcher tests the bits.
 */
#include "core/CommandTable.h"

namespace {

using namespace CommandGuard;

// Besides blocking a command while the timer dialog is open, the TimerDialog bit makes
// PassesGuards work out the minutes left; without it, 512 and 513 would count from 0.
constexpr unsigned TimerSet = KioskShutdown | TimerDialog;

// Both ends of a range belong to it. Ranges must not overlap, since the first match wins.
constexpr CommandRow Rows[] = {
    {200, 200, "previous song", None, true},
    {201, 201, "play", None, true},
    {202, 202, "pause or resume", None, true},
    {203, 203, "stop (first drops a queued play-next song)", None, true},
    {204, 204, "next song", None, true},
    {205, 205, "end the current song", None, true},
    {220, 220, "seek backwards", KioskOptions, true},
    {221, 221, "seek forwards", KioskOptions, true},
    {222, 222, "volume up", KioskVolume, true},
    {223, 223, "volume down", KioskVolume, true},
    {230, 240, "volume 0 % .. 100 % in steps of 10 %", KioskVolume, true},
    {300, 300, "select the previous song", None, true},
    {301, 301, "play the selected entry as a double click does", None, true},
    {302, 302, "play the selected entry (skip)", KioskPlayItem, true},
    {303, 303, "play the selected entry (end song)", KioskPlayItem, true},
    {304, 304, "play the selected entry next", KioskPlayItem, true},
    {305, 305, "select the next song", None, true},
    {306, 306, "find the current song", None, true},
    {307, 307, "select a random song", None, true},
    {318, 318, "move the selection 10 rows down", None, true},
    {319, 319, "move the selection 10 rows up", None, true},
    {320, 320, "refresh the autorefresh folders now", KioskEditing, true},
    {330, 330, "remove the selected songs", KioskEditing, true},
    {331, 331, "remove the selected entries", KioskEditing, true},
    {390, 392, "file information toggle / on / off", KioskOptions, true},
    {400, 400, "next repeat mode", KioskOptions, true},
    {401, 403, "repeat single / all / random", KioskOptions, true},
    {410, 412, "fading toggle / on / off", None, true},
    {420, 422, "spectrum analyzer toggle / on / off", KioskOptions, true},
    {430, 432, "remove missing songs toggle / on / off", KioskOptions, true},
    {440, 442, "remove played songs toggle / on / off", KioskOptions, true},
    {450, 450, "next end-song mode", KioskOptions, true},
    {460, 463, "end-song mode normal / crossfading / MiniDisk record / stop after each song", KioskOptions,
     true},
    {470, 472, "crossfading / MiniDisk record / stop after each song, on or back to normal", KioskOptions,
     true},
    {510, 510, "timer off", KioskShutdown, true},
    {512, 512, "timer 30 minutes longer", TimerSet, true},
    {513, 513, "timer 30 minutes shorter", TimerSet, true},
    {515, 518, "end playback in 60 / 90 / 120 / 150 minutes", TimerSet, true},
    {520, 522, "shut down when the timer ends playback: toggle / on / off",
     KioskShutdown | TimerDialog | TimerRunning, true},
    {590, 590, "start the shutdown countdown", KioskShutdown, true},
    {600, 600, "bring the player forward", None, true},
    {601, 601, "send the player away (tray or minimized)", None, true},
};

} // namespace

// The view points into a constant table that lasts as long as the program, so callers may keep it.
std::span<const CommandRow> CommandTable() {
    return Rows;
}

// The wide parameter lets a number be compared before it is narrowed: 4294967496 finds nothing,
// while cut to 32 bits it would pass for 200. Numbers in the gaps, such as 241, give null.
const CommandRow* FindCommand(long long command) {
    for (const CommandRow& r : Rows)
        if (command >= r.from && command <= r.to) return &r;
    return nullptr;
}

bool IsRemoteCommand(long long command) {
    const CommandRow* row = FindCommand(command);
    return row && row->remote;
}

// A number without a row has no bits set, so only the tests that PassesGuards makes for every
// command apply to it.
unsigned CommandGuards(int command) {
    const CommandRow* row = FindCommand(command);
    return row ? row->guards : CommandGuard::None;
}
