#include "support/RecordingSoundLibrary.h"

#include <sstream>

namespace {
template <typename... A> std::string Format(const char* name, A... args) {
    std::ostringstream s;
    s << name << '(';
    [[maybe_unused]] const char* sep = "";
    ((s << sep << args, sep = ","), ...);
    s << ')';
    return s.str();
}
std::string Arg(const char* text) {
    return text ? std::string("\"") + text + "\"" : "null";
}
std::string Arg(char drive) {
    return std::string(1, drive);
}
template <typename T> T Arg(T v) {
    return v;
}
} // namespace

std::vector<std::string> RecordingSoundLibrary::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& call : Calls)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

float RecordingSoundLibrary::FSOUND_GetVersion() {
    Calls.push_back(Format("FSOUND_GetVersion"));
    return Version;
}

bool RecordingSoundLibrary::FSOUND_SetOutput(int outputType) {
    Calls.push_back(Format("FSOUND_SetOutput", Arg(outputType)));
    auto it = Results.find("FSOUND_SetOutput");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_SetHWND(std::uintptr_t window) {
    Calls.push_back(Format("FSOUND_SetHWND", Arg(window)));
    auto it = Results.find("FSOUND_SetHWND");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_SetDriver(int driver) {
    Calls.push_back(Format("FSOUND_SetDriver", Arg(driver)));
    auto it = Results.find("FSOUND_SetDriver");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_SetBufferSize(int milliseconds) {
    Calls.push_back(Format("FSOUND_SetBufferSize", Arg(milliseconds)));
    auto it = Results.find("FSOUND_SetBufferSize");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_Init(int mixRate, int maxChannels, int flags) {
    Calls.push_back(Format("FSOUND_Init", Arg(mixRate), Arg(maxChannels), Arg(flags)));
    auto it = Results.find("FSOUND_Init");
    return it == Results.end() || it->second != 0;
}

void RecordingSoundLibrary::FSOUND_Close() {
    Calls.push_back(Format("FSOUND_Close"));
}

int RecordingSoundLibrary::FSOUND_GetNumDrivers() {
    Calls.push_back(Format("FSOUND_GetNumDrivers"));
    return static_cast<int>(DriverNames.size());
}

const char* RecordingSoundLibrary::FSOUND_GetDriverName(int driver) {
    Calls.push_back(Format("FSOUND_GetDriverName", Arg(driver)));
    return driver >= 0 && driver < static_cast<int>(DriverNames.size()) && !DriverNames[driver].empty()
               ? DriverNames[driver].c_str()
               : nullptr;
}

int RecordingSoundLibrary::FSOUND_GetOutput() {
    Calls.push_back(Format("FSOUND_GetOutput"));
    auto it = Results.find("FSOUND_GetOutput");
    return it != Results.end() ? it->second : 0;
}

int RecordingSoundLibrary::FSOUND_Stream_OpenFile(const char* path, unsigned mode, int length) {
    Calls.push_back(Format("FSOUND_Stream_OpenFile", Arg(path), Arg(mode), Arg(length)));
    auto it = Results.find("FSOUND_Stream_OpenFile");
    return it != Results.end() ? it->second : ++nextHandle_;
}

int RecordingSoundLibrary::FSOUND_Stream_GetLengthMs(int stream) {
    Calls.push_back(Format("FSOUND_Stream_GetLengthMs", Arg(stream)));
    auto it = Results.find("FSOUND_Stream_GetLengthMs");
    return it != Results.end() ? it->second : 0;
}

int RecordingSoundLibrary::FSOUND_Stream_PlayEx(int channel, int stream, int dsp, bool startPaused) {
    Calls.push_back(Format("FSOUND_Stream_PlayEx", Arg(channel), Arg(stream), Arg(dsp), Arg(startPaused)));
    auto it = Results.find("FSOUND_Stream_PlayEx");
    return it != Results.end() ? it->second : ++nextHandle_;
}

int RecordingSoundLibrary::FSOUND_Stream_GetTime(int stream) {
    Calls.push_back(Format("FSOUND_Stream_GetTime", Arg(stream)));
    auto it = Results.find("FSOUND_Stream_GetTime");
    return it != Results.end() ? it->second : 0;
}

bool RecordingSoundLibrary::FSOUND_Stream_SetTime(int stream, int milliseconds) {
    Calls.push_back(Format("FSOUND_Stream_SetTime", Arg(stream), Arg(milliseconds)));
    auto it = Results.find("FSOUND_Stream_SetTime");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_Stream_Stop(int stream) {
    Calls.push_back(Format("FSOUND_Stream_Stop", Arg(stream)));
    auto it = Results.find("FSOUND_Stream_Stop");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_Stream_Close(int stream) {
    Calls.push_back(Format("FSOUND_Stream_Close", Arg(stream)));
    auto it = Results.find("FSOUND_Stream_Close");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_SetVolume(int channel, int volume) {
    Calls.push_back(Format("FSOUND_SetVolume", Arg(channel), Arg(volume)));
    auto it = Results.find("FSOUND_SetVolume");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_SetPaused(int channel, bool paused) {
    Calls.push_back(Format("FSOUND_SetPaused", Arg(channel), Arg(paused)));
    auto it = Results.find("FSOUND_SetPaused");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_StopSound(int channel) {
    Calls.push_back(Format("FSOUND_StopSound", Arg(channel)));
    auto it = Results.find("FSOUND_StopSound");
    return it == Results.end() || it->second != 0;
}

int RecordingSoundLibrary::FMUSIC_LoadSong(const char* path) {
    Calls.push_back(Format("FMUSIC_LoadSong", Arg(path)));
    auto it = Results.find("FMUSIC_LoadSong");
    return it != Results.end() ? it->second : ++nextHandle_;
}

bool RecordingSoundLibrary::FMUSIC_FreeSong(int song) {
    Calls.push_back(Format("FMUSIC_FreeSong", Arg(song)));
    auto it = Results.find("FMUSIC_FreeSong");
    return it == Results.end() || it->second != 0;
}

int RecordingSoundLibrary::FMUSIC_GetNumOrders(int song) {
    Calls.push_back(Format("FMUSIC_GetNumOrders", Arg(song)));
    auto it = Results.find("FMUSIC_GetNumOrders");
    return it != Results.end() ? it->second : 0;
}

int RecordingSoundLibrary::FMUSIC_GetOrder(int song) {
    Calls.push_back(Format("FMUSIC_GetOrder", Arg(song)));
    auto it = Results.find("FMUSIC_GetOrder");
    return it != Results.end() ? it->second : 0;
}

bool RecordingSoundLibrary::FMUSIC_SetOrder(int song, int order) {
    Calls.push_back(Format("FMUSIC_SetOrder", Arg(song), Arg(order)));
    auto it = Results.find("FMUSIC_SetOrder");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FMUSIC_PlaySong(int song) {
    Calls.push_back(Format("FMUSIC_PlaySong", Arg(song)));
    auto it = Results.find("FMUSIC_PlaySong");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FMUSIC_StopSong(int song) {
    Calls.push_back(Format("FMUSIC_StopSong", Arg(song)));
    auto it = Results.find("FMUSIC_StopSong");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FMUSIC_SetPaused(int song, bool paused) {
    Calls.push_back(Format("FMUSIC_SetPaused", Arg(song), Arg(paused)));
    auto it = Results.find("FMUSIC_SetPaused");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FMUSIC_SetLooping(int song, bool looping) {
    Calls.push_back(Format("FMUSIC_SetLooping", Arg(song), Arg(looping)));
    auto it = Results.find("FMUSIC_SetLooping");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FMUSIC_SetMasterVolume(int song, int volume) {
    Calls.push_back(Format("FMUSIC_SetMasterVolume", Arg(song), Arg(volume)));
    auto it = Results.find("FMUSIC_SetMasterVolume");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FMUSIC_IsFinished(int song) {
    Calls.push_back(Format("FMUSIC_IsFinished", Arg(song)));
    auto it = Results.find("FMUSIC_IsFinished");
    return it == Results.end() || it->second != 0;
}

int RecordingSoundLibrary::FMUSIC_GetTime(int song) {
    Calls.push_back(Format("FMUSIC_GetTime", Arg(song)));
    auto it = Results.find("FMUSIC_GetTime");
    return it != Results.end() ? it->second : 0;
}

const char* RecordingSoundLibrary::FMUSIC_GetName(int song) {
    Calls.push_back(Format("FMUSIC_GetName", Arg(song)));
    return SongName.empty() ? nullptr : SongName.c_str();
}

bool RecordingSoundLibrary::FSOUND_CD_Play(char drive, int track) {
    Calls.push_back(Format("FSOUND_CD_Play", Arg(drive), Arg(track)));
    auto it = Results.find("FSOUND_CD_Play");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_CD_SetPlayMode(char drive, int mode) {
    Calls.push_back(Format("FSOUND_CD_SetPlayMode", Arg(drive), Arg(mode)));
    auto it = Results.find("FSOUND_CD_SetPlayMode");
    return it == Results.end() || it->second != 0;
}

int RecordingSoundLibrary::FSOUND_CD_GetNumTracks(char drive) {
    Calls.push_back(Format("FSOUND_CD_GetNumTracks", Arg(drive)));
    auto it = Results.find("FSOUND_CD_GetNumTracks");
    return it != Results.end() ? it->second : 0;
}

int RecordingSoundLibrary::FSOUND_CD_GetTrackLength(char drive, int track) {
    Calls.push_back(Format("FSOUND_CD_GetTrackLength", Arg(drive), Arg(track)));
    auto it = Results.find("FSOUND_CD_GetTrackLength");
    return it != Results.end() ? it->second : 0;
}

int RecordingSoundLibrary::FSOUND_CD_GetTrackTime(char drive) {
    Calls.push_back(Format("FSOUND_CD_GetTrackTime", Arg(drive)));
    auto it = Results.find("FSOUND_CD_GetTrackTime");
    return it != Results.end() ? it->second : 0;
}

bool RecordingSoundLibrary::FSOUND_CD_SetTrackTime(char drive, int milliseconds) {
    Calls.push_back(Format("FSOUND_CD_SetTrackTime", Arg(drive), Arg(milliseconds)));
    auto it = Results.find("FSOUND_CD_SetTrackTime");
    return it == Results.end() || it->second != 0;
}

int RecordingSoundLibrary::FSOUND_CD_GetTrack(char drive) {
    Calls.push_back(Format("FSOUND_CD_GetTrack", Arg(drive)));
    auto it = Results.find("FSOUND_CD_GetTrack");
    return it != Results.end() ? it->second : 0;
}

bool RecordingSoundLibrary::FSOUND_CD_Stop(char drive) {
    Calls.push_back(Format("FSOUND_CD_Stop", Arg(drive)));
    auto it = Results.find("FSOUND_CD_Stop");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_CD_SetPaused(char drive, bool paused) {
    Calls.push_back(Format("FSOUND_CD_SetPaused", Arg(drive), Arg(paused)));
    auto it = Results.find("FSOUND_CD_SetPaused");
    return it == Results.end() || it->second != 0;
}

bool RecordingSoundLibrary::FSOUND_CD_SetVolume(char drive, int volume) {
    Calls.push_back(Format("FSOUND_CD_SetVolume", Arg(drive), Arg(volume)));
    auto it = Results.find("FSOUND_CD_SetVolume");
    return it == Results.end() || it->second != 0;
}

const char* RecordingSoundLibrary::CD_GetDriveLetters() {
    Calls.push_back(Format("CD_GetDriveLetters"));
    return DriveLetters.c_str();
}

int RecordingSoundLibrary::FSOUND_DSP_GetFFTUnit() {
    Calls.push_back(Format("FSOUND_DSP_GetFFTUnit"));
    auto it = Results.find("FSOUND_DSP_GetFFTUnit");
    return it != Results.end() ? it->second : ++nextHandle_;
}

bool RecordingSoundLibrary::FSOUND_DSP_SetActive(int unit, bool active) {
    Calls.push_back(Format("FSOUND_DSP_SetActive", Arg(unit), Arg(active)));
    auto it = Results.find("FSOUND_DSP_SetActive");
    return it == Results.end() || it->second != 0;
}

const float* RecordingSoundLibrary::FSOUND_DSP_GetSpectrum() {
    Calls.push_back(Format("FSOUND_DSP_GetSpectrum"));
    return Spectrum;
}

void RecordingSoundLibrary::SetWavWriterPath(const char* path) {
    Calls.push_back(Format("SetWavWriterPath", Arg(path)));
}

void RecordingSoundLibrary::UseManualClock() {
    Calls.push_back(Format("UseManualClock"));
}

void RecordingSoundLibrary::AdvanceClock(int milliseconds) {
    Calls.push_back(Format("AdvanceClock", Arg(milliseconds)));
}
