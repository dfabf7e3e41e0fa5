// The file types the player takes, by the extension of their names: what kind of playlist entry
// each becomes and which position of the DisabledFiles setting switches it off. Plain data, so
// that the executable's first stage (which links no Qt) knows them too.
#pragma once

#include <string_view>

enum AdmitCode : int {
    NotAdmitted = 0,
    AdmitDirectory = 1,  // a folder (not a type of file)
    AdmitModule = 2,     // IT, XM, MOD, S3M, MID, MIDI
    AdmitStream = 3,     // WAV, MP2, MP3, OGG, WMA; FLAC, OPUS, M4A, MP4, WV
    AdmitCdTrack = 4,    // CDA
    AdmitPlaylist = 255, // M3U
};

struct SongType {
    const char* extension; // upper case, without the dot
    int kind;
    int disabledPosition; // 1-based position in DisabledFiles, 0: never disabled
};

inline constexpr SongType SongTypes[] = {
    {"WAV", AdmitStream, 1},
    {"MP2", AdmitStream, 2},
    {"MP3", AdmitStream, 2},
    {"OGG", AdmitStream, 3},
    {"WMA", AdmitStream, 4},
    {"IT", AdmitModule, 5},
    {"XM", AdmitModule, 5},
    {"MOD", AdmitModule, 5},
    {"S3M", AdmitModule, 5},
    {"MID", AdmitModule, 6},
    {"MIDI", AdmitModule, 6},
    {"CDA", AdmitCdTrack, 7},
    {"M3U", AdmitPlaylist, 0},
    // The formats of today's libraries, one switch for them all (position 8, admitted unless set).
    {"FLAC", AdmitStream, 8},
    {"OPUS", AdmitStream, 8},
    {"M4A", AdmitStream, 8},
    {"MP4", AdmitStream, 8},
    {"WV", AdmitStream, 8},
};

// The type of a file named `name` (a path or a bare name), by its extension in any case; null
// for a name the player does not take.
inline const SongType* FindSongType(std::string_view name) {
    const size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return nullptr;
    const std::string_view extension = name.substr(dot + 1);
    for (const SongType& type : SongTypes) {
        const std::string_view known = type.extension;
        if (known.size() != extension.size()) continue;
        bool same = true;
        for (size_t i = 0; i < known.size() && same; ++i) {
            const char c = extension[i];
            same = (c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) == known[i];
        }
        if (same) return &type;
    }
    return nullptr;
}
