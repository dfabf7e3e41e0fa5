// A sound library for the player's own tests: records every call in order as text, such as
// "FSOUND_SetVolume(1,255)", and answers with values the test sets. Handles count up from 1.
//
// It also plays songs in a simple way: opened streams, modules and CD tracks keep a position that
// moves on with Advance(ms) while they play (PlayerFixture drives it from the fake clock), stop at
// their length, and report it like the engine does (a stream's time stops moving at its end, a
// module that does not loop is finished after its last order, a CD track stops at its end). A value
// in Results for a call still wins over the simulated one.
#pragma once

#include "velloria/SoundLibrary.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class RecordingSoundLibrary : public velloria::SoundLibrary {
public:
    std::vector<std::string> Calls;
    // Result of a call by name (integers and booleans); calls not listed answer with a default:
    // handles and channels count up, lengths and times 0, flags true.
    std::map<std::string, int> Results;
    float Version = 3.75f;
    std::vector<std::string> DriverNames{"Default"};
    std::string DriveLetters;
    std::string SongName;
    float Spectrum[velloria::SpectrumBands] = {};

    // False: calls are answered but not written down (benchmarks).
    bool Recording = true;
    // When set, the time of each call (hundredths) is kept in CallTimes, parallel to Calls.
    std::function<int()> Now;
    std::vector<int> CallTimes;

    // --- playing -------------------------------------------------------------------------------
    std::map<std::string, int> StreamLengths; // ms by path; other streams: DefaultStreamLength
    int DefaultStreamLength = 0;
    std::map<std::string, int> ModuleOrders; // orders by path; other modules: DefaultModuleOrders
    int DefaultModuleOrders = 0;
    int OrderMs = 10000;               // play time of one module order
    std::map<int, int> CdTrackLengths; // ms by track number (any drive)
    std::set<std::string> Unopenable;  // paths that fail to open
    // Moves every playing song on by `ms`.
    void Advance(int ms);
    // When set, Advance tells the end report (SetEndReport) of each song it brings to its end.
    bool ReportsEnds = false;
    // Current state, for checks: the level of a stream channel, module or drive (-1: never set),
    // whether a stream handle, channel, module or drive is open and playing.
    int ChannelLevel(int channel) const;
    int ModuleLevel(int song) const;
    int CdLevel(char drive) const;
    bool ChannelPlaying(int channel) const;
    bool StreamOpen(int stream) const { return streams_.count(stream) != 0; }
    bool ModulePlaying(int song) const;
    bool CdPlaying(char drive) const;
    int OpenStreams() const { return static_cast<int>(streams_.size()); }

    // Calls whose text starts with `prefix`.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;
    void Clear() {
        Calls.clear();
        CallTimes.clear();
    }

    float FSOUND_GetVersion() override;
    bool FSOUND_SetOutput(int outputType) override;
    bool FSOUND_SetHWND(std::uintptr_t window) override;
    bool FSOUND_SetDriver(int driver) override;
    bool FSOUND_SetBufferSize(int milliseconds) override;
    bool FSOUND_Init(int mixRate, int maxChannels, int flags) override;
    void FSOUND_Close() override;
    int FSOUND_GetNumDrivers() override;
    const char* FSOUND_GetDriverName(int driver) override;
    int FSOUND_GetOutput() override;
    int FSOUND_Stream_OpenFile(const char* path, unsigned mode, int length) override;
    int FSOUND_Stream_GetLengthMs(int stream) override;
    int FSOUND_Stream_PlayEx(int channel, int stream, int dsp, bool startPaused) override;
    int FSOUND_Stream_GetTime(int stream) override;
    bool FSOUND_Stream_SetTime(int stream, int milliseconds) override;
    bool FSOUND_Stream_Stop(int stream) override;
    bool FSOUND_Stream_Close(int stream) override;
    bool FSOUND_SetVolume(int channel, int volume) override;
    bool FSOUND_SetPaused(int channel, bool paused) override;
    bool FSOUND_StopSound(int channel) override;
    int FMUSIC_LoadSong(const char* path) override;
    bool FMUSIC_FreeSong(int song) override;
    int FMUSIC_GetNumOrders(int song) override;
    int FMUSIC_GetOrder(int song) override;
    bool FMUSIC_SetOrder(int song, int order) override;
    bool FMUSIC_PlaySong(int song) override;
    bool FMUSIC_StopSong(int song) override;
    bool FMUSIC_SetPaused(int song, bool paused) override;
    bool FMUSIC_SetLooping(int song, bool looping) override;
    bool FMUSIC_SetMasterVolume(int song, int volume) override;
    bool FMUSIC_IsFinished(int song) override;
    int FMUSIC_GetTime(int song) override;
    const char* FMUSIC_GetName(int song) override;
    bool FSOUND_CD_Play(char drive, int track) override;
    bool FSOUND_CD_SetPlayMode(char drive, int mode) override;
    int FSOUND_CD_GetNumTracks(char drive) override;
    int FSOUND_CD_GetTrackLength(char drive, int track) override;
    int FSOUND_CD_GetTrackTime(char drive) override;
    bool FSOUND_CD_SetTrackTime(char drive, int milliseconds) override;
    int FSOUND_CD_GetTrack(char drive) override;
    bool FSOUND_CD_Stop(char drive) override;
    bool FSOUND_CD_SetPaused(char drive, bool paused) override;
    bool FSOUND_CD_SetVolume(char drive, int volume) override;
    const char* CD_GetDriveLetters() override;
    int FSOUND_DSP_GetFFTUnit() override;
    bool FSOUND_DSP_SetActive(int unit, bool active) override;
    const float* FSOUND_DSP_GetSpectrum() override;
    void SetWavWriterPath(const char* path) override;
    void UseManualClock() override;
    void AdvanceClock(int milliseconds) override;
    void SetEndReport(EndReport report, void* context) override;

private:
    void ReportEnd(int kind, int id);
    EndReport endReport_ = nullptr;
    void* endContext_ = nullptr;

    void Record(std::string call);
    // The test's answer for `name` when it set one.
    const int* Answer(const char* name) const;

    struct Stream {
        int length = 0;
        int position = 0;
        int channel = 0;
    };
    struct Channel {
        int stream = 0;
        bool paused = true;
        bool stopped = false;
        int level = -1;
    };
    struct Module {
        int orders = 0;
        int position = 0; // ms
        bool playing = false;
        bool paused = false;
        bool looping = false;
        bool finished = false;
        int level = -1;
    };
    struct Drive {
        int track = 0;
        int length = 0;
        int position = 0;
        bool playing = false;
        bool paused = false;
        int level = -1;
    };

    int nextHandle_ = 0;
    std::map<int, Stream> streams_;
    std::map<int, Channel> channels_;
    std::map<int, Module> modules_;
    std::map<char, Drive> drives_;
};
