// Every setting of the player, named by its key as the settings file writes it, with the value it
// has before any file is read.
#pragma once

#include <QString>
#include <array>

struct Settings {
    bool AlwaysShowTitle = false;
    bool AutoPlay = true;
    bool CheckAccurateStreams = true;
    bool DeleteFiles = false;
    // WAV, MP2/MP3, OGG, WMA, tracker, MIDI, CD audio, then FLAC/Opus/AAC/WavPack: "1" switches a type off.
    QString DisabledFiles = QStringLiteral("00000110");
    int EndSongMode = 1; // 0 none, 1 crossfading, 2 MiniDisk record mode, 3 stop after each song
    bool Fading = true;
    bool FollowSong = true;
    bool GetFileInfos = true;
    bool GetMP3Format = true;
    bool GlobalPlayKeys = false;
    bool IgnoreUnderscored = false;
    bool MinimizeToTray = false;
    bool MouseGestures = false;
    int OutputMode = 0;          // 0 autodetect, 1 null, 2 ALSA, 3 PulseAudio, 4 WAV file writer
    int PlaylistDoubleClick = 1; // 0 skip, 1 end song, 2 play next
    bool RemoveMissingSongs = true;
    bool RemovePlayedSongs = false;
    int RepeatMode = 1; // 0 single, 1 all, 2 random
    bool ShowElapsedTime = false;
    // The playlist shows titles and lengths. A settings file written before the option existed
    // keeps the file names (the start-up read turns it off where the file does not say).
    bool ShowSongTitles = true;
    bool ShowSpectrum = false; // stays off until the sound system is up; SpectrumAtStart holds the read value
    // Skip limits in tenths of a minute, index 1 streams, 2 trackers and MIDI, 3 CD audio (index 0
    // unused). 1 or more: skip after this long; 0 or less: off, the magnitude kept on offer.
    std::array<int, 4> SkipLimits{0, -70, 50, 50};
    bool ShowTrayIcon = true;
    int SoundCard = 0;
    int TrayLeftClick = 3;
    int TrayRightClick = 1;
    int Volume = 200;
    // Main window rectangle in its normal state, in twips. All 0 until the start-up places it.
    int WindowLeft = 0;
    int WindowTop = 0;
    int WindowWidth = 0;
    int WindowHeight = 0;

    int& SkipStreams() { return SkipLimits[1]; }
    int& SkipTrackers() { return SkipLimits[2]; }
    int& SkipCDAudio() { return SkipLimits[3]; }
};
