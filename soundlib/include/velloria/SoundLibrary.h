// The sound engine as the player sees it: the 3.x call set the player makes, under the call names
// the player has always used. One object per process, created by the engine library's single C
// entry point (see bottom). Every call is made from the player's UI thread.
//
// Handles are small positive integers; 0 means failure. Booleans are returned as true/false.
// Strings handed out by the engine stay valid until the next call that returns a string of the
// same kind for the same handle, or until the handle is released.
#pragma once

#include <cstdint>

namespace velloria {

// Output types as FSOUND_SetOutput receives them (the player passes its OutputMode - 1).
enum SoundOutput : int {
    OutputAutodetect = -1, // PulseAudio when a server answers, else ALSA, else null
    OutputNull = 0,        // real time, no device
    OutputAlsa = 1,
    OutputPulseAudio = 2, // also PipeWire through its PulseAudio server
    OutputWavWriter = 3,  // real time, writes the mix to the WAV file named by SetWavWriterPath
};

// Stream open modes.
constexpr unsigned FSOUND_2D = 0x2000;
constexpr unsigned FSOUND_MPEGACCURATE = 0x20000;
// Init flag: output goes on while the window is not focused (always true here).
constexpr int FSOUND_INIT_GLOBALFOCUS = 2;
// Channel number meaning "any free channel".
constexpr int FSOUND_FREE = -1;
// CD play mode: play the one track, then stop.
constexpr int FSOUND_CD_PLAYONCE = 1;
// Number of FFT bands handed out by FSOUND_DSP_GetSpectrum.
constexpr int SpectrumBands = 512;

// The engine's clock. By default the engine follows real time. Tests replace it with a manual
// clock: then the real-time outputs (null, WAV writer) render only when AdvanceClock is called,
// exactly as many milliseconds as asked, on the calling thread, so that a run is the same every
// time and the written audio can be checked sample by sample. (With the manual clock the device
// outputs, ALSA and PulseAudio, give way to the null output.)
//
// Positions are those of the sound being heard: what the output still holds is not counted yet.
// A MIDI song counts its orders as slices of 10 seconds (the last one may be shorter).
class SoundLibrary {
public:
    virtual ~SoundLibrary() = default;

    // --- set-up ---------------------------------------------------------------------------
    virtual float FSOUND_GetVersion() = 0;
    virtual bool FSOUND_SetOutput(int outputType) = 0;
    virtual bool FSOUND_SetHWND(std::uintptr_t window) = 0; // kept for the call order; no effect
    virtual bool FSOUND_SetDriver(int driver) = 0;
    virtual bool FSOUND_SetBufferSize(int milliseconds) = 0;
    // False when the output asked for cannot be used: the engine then runs on without sound, in
    // real time like the null output (autodetection falls back to the null output and succeeds).
    virtual bool FSOUND_Init(int mixRate, int maxChannels, int flags) = 0;
    virtual void FSOUND_Close() = 0;
    virtual int FSOUND_GetNumDrivers() = 0;
    virtual const char* FSOUND_GetDriverName(int driver) = 0; // null when there is none
    virtual int FSOUND_GetOutput() = 0;                       // output actually in use after Init

    // --- streams (WAV, MP2/MP3, Ogg Vorbis, WMA) ------------------------------------------------
    virtual int FSOUND_Stream_OpenFile(const char* path, unsigned mode, int length) = 0;
    virtual int FSOUND_Stream_GetLengthMs(int stream) = 0;
    virtual int FSOUND_Stream_PlayEx(int channel, int stream, int dsp, bool startPaused) = 0; // -1 fails
    virtual int FSOUND_Stream_GetTime(int stream) = 0;
    virtual bool FSOUND_Stream_SetTime(int stream, int milliseconds) = 0;
    virtual bool FSOUND_Stream_Stop(int stream) = 0;
    virtual bool FSOUND_Stream_Close(int stream) = 0;
    virtual bool FSOUND_SetVolume(int channel, int volume) = 0; // 0..255
    virtual bool FSOUND_SetPaused(int channel, bool paused) = 0;
    virtual bool FSOUND_StopSound(int channel) = 0;

    // --- modules (MOD, S3M, IT, XM, MIDI) -----------------------------------------------------
    virtual int FMUSIC_LoadSong(const char* path) = 0;
    virtual bool FMUSIC_FreeSong(int song) = 0;
    virtual int FMUSIC_GetNumOrders(int song) = 0;
    virtual int FMUSIC_GetOrder(int song) = 0;
    virtual bool FMUSIC_SetOrder(int song, int order) = 0;
    virtual bool FMUSIC_PlaySong(int song) = 0;
    virtual bool FMUSIC_StopSong(int song) = 0;
    virtual bool FMUSIC_SetPaused(int song, bool paused) = 0;
    virtual bool FMUSIC_SetLooping(int song, bool looping) = 0;
    virtual bool FMUSIC_SetMasterVolume(int song, int volume) = 0; // 0..255
    virtual bool FMUSIC_IsFinished(int song) = 0;
    virtual int FMUSIC_GetTime(int song) = 0;
    virtual const char* FMUSIC_GetName(int song) = 0; // null when the song has no name

    // --- audio CD (drive = drive letter 'D', 'E', ...) ---------------------------------------
    virtual bool FSOUND_CD_Play(char drive, int track) = 0;
    virtual bool FSOUND_CD_SetPlayMode(char drive, int mode) = 0;
    virtual int FSOUND_CD_GetNumTracks(char drive) = 0; // 0 when no disc, or no audio on it
    virtual int FSOUND_CD_GetTrackLength(char drive, int track) = 0;
    virtual int FSOUND_CD_GetTrackTime(char drive) = 0;
    virtual bool FSOUND_CD_SetTrackTime(char drive, int milliseconds) = 0;
    virtual int FSOUND_CD_GetTrack(char drive) = 0;
    virtual bool FSOUND_CD_Stop(char drive) = 0;
    virtual bool FSOUND_CD_SetPaused(char drive, bool paused) = 0;
    virtual bool FSOUND_CD_SetVolume(char drive, int volume) = 0;
    // Letters of the CD drives, in drive order, from "D" on ("" when none). The devices come from
    // libcdio, or from VELLORIA_CD_DEVICES (a colon-separated list of devices or .cue images).
    virtual const char* CD_GetDriveLetters() = 0;

    // --- spectrum ------------------------------------------------------------------------------
    virtual int FSOUND_DSP_GetFFTUnit() = 0;
    virtual bool FSOUND_DSP_SetActive(int unit, bool active) = 0;
    virtual const float* FSOUND_DSP_GetSpectrum() = 0; // SpectrumBands values in 0..1

    // --- Linux additions ---------------------------------------------------------------------------
    // File written by the WAV writer output; takes effect at the next FSOUND_Init.
    virtual void SetWavWriterPath(const char* path) = 0;
    // Switches to the manual clock (see above). Must be called before FSOUND_Init.
    virtual void UseManualClock() = 0;
    // Manual clock only: mixes and outputs exactly this much audio before returning.
    virtual void AdvanceClock(int milliseconds) = 0;

    // Tells `report` each time a playing song has been mixed to its end: a stream (id: its
    // handle), a module (id: its handle) or a CD track (id: the drive letter). It runs on an
    // engine thread (with the manual clock inside AdvanceClock), once per end, and should only
    // hand the news to the caller's own thread. Null stops the reports; when that call returns no
    // report runs any more.
    using EndReport = void (*)(void* context, int kind, int id);
    virtual void SetEndReport(EndReport report, void* context) = 0;
};

// What ended, as SetEndReport's `kind` tells it.
enum EndedSong : int {
    EndedStream = 1,
    EndedModule = 2,
    EndedCdTrack = 3,
};

} // namespace velloria

// The engine library's only export. Returns the process-wide engine, or null when the interface
// level asked for is not the one the library was built for.
constexpr int VelloriaSoundInterfaceLevel = 2;
extern "C" velloria::SoundLibrary* velloria_sound_library(int interfaceLevel);
using VelloriaSoundEntryPoint = velloria::SoundLibrary* (*)(int);
