// What is loaded into the sound engine and how it plays: the play state of the main window.
#pragma once

#include <QString>
#include <array>

enum SongKindCode : int {
    NoSong = 0,
    StreamKind = 1,
    ModuleKind = 2,
    CdKind = 3,
};

struct PlayState {
    int SongKind = NoSong; // 0 none, 1 stream, 2 module, 3 CD track (not the entry kind code)
    bool Playing = false;  // play mode on: set by Play, cleared by Stop, kept while songs change
    bool Paused = false;
    bool AutoPlayArmed = true;
    int SongHandle = 0;                      // stream or module handle
    std::array<int, 2> StreamChannels{0, 0}; // channel per slot
    int ChannelSlot = 0;                     // slot of the current stream; the other fades out in a crossfade
    char CdDrive = 0;
    int SongLength = 0;     // ms for streams and CD tracks, orders for modules
    int SongPosition = 0;   // last position read
    int ShownPosition = -1; // position at the previous clock tick
    int SongStartTime = -1; // hundredths of a second since midnight; -1 while stopped or paused
    int LastClickTime = 0;  // last control-strip click or relative seek (0.2 s debounce)
    int IdleSince = 0;      // last clock tick seen playing, or last automatic start (hundredths)
    QString SongTitle;
    QString SongName;
    QString SongPath;

    // The previous song, kept while a crossfade fades it out.
    int PrevKind = NoSong;
    int PrevHandle = 0;
    char PrevDrive = 0;
    int PrevLength = 0;
    QString PrevName;
    QString PrevPath;
};
