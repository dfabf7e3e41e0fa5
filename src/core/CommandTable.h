// The numbered commands: the external interface that global keys, other programs (the message port,
// `velloria --send`) and the desktop's media keys use. The numbers never change. One row per command
// (or per run of numbers that share one action) names it and says which guards of DoCommand apply;
// the dispatcher, the guards, the message port and the README's list all follow this table.
#pragma once

#include <span>

namespace Command {
enum : int {
    Previous = 200,
    Play = 201,
    Pause = 202,
    Stop = 203,
    Next = 204,
    EndSong = 205,
    SeekBack = 220,
    SeekForward = 221,
    VolumeUp = 222,
    VolumeDown = 223,
    VolumeLevel0 = 230, // 230..240: 0 %, 10 %, ... 100 %
    VolumeLevel100 = 240,
    SelectPrevious = 300,
    PlaySelected = 301,
    PlayItemSkip = 302,
    PlayItemEndSong = 303,
    PlayItemNext = 304,
    SelectNext = 305,
    FindCurrent = 306,
    SelectRandom = 307,
    SelectTenDown = 318,
    SelectTenUp = 319,
    AutoRefreshNow = 320,
    RemoveSongs = 330,
    RemoveSelected = 331,
    FileInfosToggle = 390,
    FileInfosOn = 391,
    FileInfosOff = 392,
    RepeatNext = 400,
    RepeatSingle = 401,
    RepeatAll = 402,
    RepeatRandom = 403,
    FadingToggle = 410,
    FadingOn = 411,
    FadingOff = 412,
    SpectrumToggle = 420,
    SpectrumOn = 421,
    SpectrumOff = 422,
    RemoveMissingToggle = 430,
    RemoveMissingOn = 431,
    RemoveMissingOff = 432,
    RemovePlayedToggle = 440,
    RemovePlayedOn = 441,
    RemovePlayedOff = 442,
    EndSongModeNext = 450,
    EndSongModeNormal = 460, // 460..463: EndSongMode 0..3
    EndSongModeStopAfterSong = 463,
    CrossfadeToggle = 470, // 470..472: EndSongMode 1..3, or back to 0 when it is already that mode
    StopAfterSongToggle = 472,
    TimerOff = 510,
    TimerLonger = 512,
    TimerShorter = 513,
    TimerIn60 = 515, // 515..518: 60, 90, 120, 150 minutes from now
    TimerIn150 = 518,
    TimerShutdownToggle = 520,
    TimerShutdownOn = 521,
    TimerShutdownOff = 522,
    ShutdownCountdown = 590,
    BringForward = 600,
    SendAway = 601,
};
} // namespace Command

// Which guards of DoCommand a command is subject to (besides those that hold for every command).
namespace CommandGuard {
enum : unsigned {
    None = 0,
    KioskVolume = 1u << 0,   // kiosk mode drops it unless "/VOLUME" (lifted by "/MSG")
    KioskEditing = 1u << 1,  // kiosk mode drops it (lifted by "/MSG")
    KioskShutdown = 1u << 2, // kiosk mode drops it unless "/SHUTDOWN" (lifted by "/MSG")
    KioskOptions = 1u << 3,  // kiosk mode drops it, "/MSG" or not
    KioskPlayItem = 1u << 4, // in kiosk mode it follows the double-click setting
    TimerDialog = 1u << 5,   // dropped while the timer dialog is open; works out the minutes left
    TimerRunning = 1u << 6,  // dropped while no timer runs
};
} // namespace CommandGuard

struct CommandRow {
    int from;         // first number of the run
    int to;           // last number of the run (the same as `from` for a single command)
    const char* name; // what it does, as the README lists it
    unsigned guards;  // CommandGuard bits
    bool remote;      // whether the message port hands it on
};

// Every command, in number order.
std::span<const CommandRow> CommandTable();

// The row that holds `command`, or nullptr for a number that is no command.
const CommandRow* FindCommand(long long command);

// Whether `command` is one of the numbers the message port hands on to the command dispatcher.
// Every other number is ignored.
bool IsRemoteCommand(long long command);

// The guard bits of `command` (None for a number that is no command).
unsigned CommandGuards(int command);
