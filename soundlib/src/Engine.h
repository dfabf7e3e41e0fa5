// The sound engine behind the SoundLibrary interface: set-up and outputs, stream, module and CD
// handles, the mixer and the FFT unit. All calls come from one thread (the player's UI thread);
// the mixer runs on the output's audio thread and every playing song decodes on a thread of its own.
// The decoders come from the decoder libraries, loaded by the first open call of their family.
#pragma once

#include "CdDrives.h"
#include "DecoderLibraries.h"
#include "Mixer.h"
#include "OutputLibraries.h"
#include "outputs/AudioOutput.h"
#include "velloria/SoundLibrary.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace velloria::sound {

class PacedOutput;
class StreamSource;
class MusicSource;
class CdSource;

class Engine final : public SoundLibrary {
public:
    Engine();
    ~Engine() override;

    // --- set-up ---
    float FSOUND_GetVersion() override { return 3.75f; }
    bool FSOUND_SetOutput(int outputType) override;
    bool FSOUND_SetHWND(std::uintptr_t) override { return true; }
    bool FSOUND_SetDriver(int driver) override;
    bool FSOUND_SetBufferSize(int milliseconds) override;
    bool FSOUND_Init(int mixRate, int maxChannels, int flags) override;
    void FSOUND_Close() override;
    int FSOUND_GetNumDrivers() override;
    const char* FSOUND_GetDriverName(int driver) override;
    int FSOUND_GetOutput() override;

    // --- streams ---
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

    // --- modules ---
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

    // --- CD ---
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

    // --- spectrum ---
    int FSOUND_DSP_GetFFTUnit() override { return FftUnit; }
    bool FSOUND_DSP_SetActive(int unit, bool active) override;
    const float* FSOUND_DSP_GetSpectrum() override;

    // --- Linux additions ---
    void SetWavWriterPath(const char* path) override { wavPath_ = path ? path : ""; }
    void UseManualClock() override { manualClock_ = true; }
    void AdvanceClock(int milliseconds) override;
    void SetEndReport(EndReport report, void* context) override;

private:
    static constexpr int FftUnit = 1;

    struct Stream {
        std::unique_ptr<Voice> voice;
        StreamSource* source = nullptr; // owned by the voice
        int lengthMs = 0;
        int channel = -1; // playing on this channel, or -1
    };
    struct Song {
        std::unique_ptr<Voice> voice;
        MusicSource* source = nullptr; // owned by the voice
        bool played = false;           // started at least once: the next start rewinds
        bool looping = false;
    };
    struct CdPlayback {
        std::unique_ptr<Voice> voice;
        CdSource* source = nullptr; // owned by the voice
        int track = 0;
        int mode = 0; // continuous until told otherwise
        int volume = 255;
        bool paused = false;
    };

    bool ready() const { return mixer_ != nullptr; }
    // The family's decoders, loading their library the first time; null when it cannot be loaded.
    const DecoderTable* decoders(DecoderFamily family);
    // The output's table, loading its library the first time; null when it cannot be loaded.
    const OutputTable* outputs(OutputFamily family);
    // Has the engine closed at exit before the library just loaded is torn down.
    void closeAtExitBeforeLibrary();
    // Null when the output's library cannot be loaded.
    std::unique_ptr<AudioOutput> makeOutput(int type, const std::string& device);
    std::vector<OutputDevice> devicesOf(int type);
    // Lists the devices of the output in use (or chosen, before FSOUND_Init) into devices_.
    void listDevices();
    std::string chosenDevice(int type); // the device SetDriver picked for this output ("": its default)
    int autodetectedOutput();
    void play(Voice& voice);
    // Makes the voice tell the end report when it has been mixed to its end.
    void reportEndOf(Voice& voice, int kind, int id);
    void silence(Voice& voice);
    int frameToMs(std::int64_t frame) const;
    std::int64_t msToFrame(int milliseconds) const {
        return (static_cast<std::int64_t>(milliseconds) * mixRate_ * 2 + 1000) / 2000;
    }
    Stream* stream(int handle);
    Song* song(int handle);
    Stream* streamOnChannel(int channel);
    CdPlayback* cdPlayback(char drive);
    const CdDrive* cdDrive(char drive);
    void stopCd(CdPlayback& playback);

    // Set-up asked for.
    int outputType_ = OutputAutodetect;
    int driver_ = 0;
    int bufferMs_ = 100;
    std::string wavPath_;
    bool manualClock_ = false;

    // Running state (between Init and Close).
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<AudioOutput> output_;
    PacedOutput* paced_ = nullptr; // output_ when it is paced (manual clock drives it)
    int outputInUse_ = OutputNull;
    static constexpr int PlayerMixRate = 44001; // what the player asks FSOUND_Init for
    static constexpr int CdRate = 44100;
    int mixRate_ = CdRate;
    int maxChannels_ = 0;
    std::int64_t manualMs_ = 0;
    std::int64_t manualFrames_ = 0;

    // Driver list of the output asked for, read when first wanted.
    int listedOutput_ = -2; // the output whose devices devices_ holds
    std::vector<OutputDevice> devices_;

    DecoderLibraries decoderLibraries_;
    OutputLibraries outputLibraries_;

    // Held while a report runs (engine thread) and while it is replaced (UI thread), so that no
    // report outlives SetEndReport(nullptr). Songs end seldom: the mixer never meets it otherwise.
    std::mutex endReportMutex_;
    EndReport endReport_ = nullptr;
    void* endContext_ = nullptr;

    int nextHandle_ = 1;
    std::map<int, Stream> streams_;
    std::map<int, Song> songs_;
    std::vector<int> channelStreams_; // stream handle per channel, 0 when free

    std::vector<CdDrive> cdDrives_;
    bool cdDrivesFound_ = false;
    std::string cdLetters_;
    std::map<char, CdPlayback> cdPlaybacks_;
};

} // namespace velloria::sound
