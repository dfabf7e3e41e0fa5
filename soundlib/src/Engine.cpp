#include "Engine.h"

#include "outputs/PacedOutput.h"
#include "outputs/WavFileSink.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace velloria::sound {
namespace {

// The engine closed by closeEngineAtExit: the one that loaded decoder libraries.
Engine* engineToClose = nullptr;

void closeEngineAtExit() {
    if (engineToClose) engineToClose->FSOUND_Close();
}

// The library of an output with a device (PulseAudio or ALSA).
OutputFamily libraryOf(int type) {
    return type == OutputAlsa ? OutputFamily::Alsa : OutputFamily::Pulse;
}

bool exists(const std::string& path) {
    return !path.empty() && access(path.c_str(), F_OK) == 0;
}

std::string runtimeFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && *runtime ? std::string(runtime) : "/run/user/" + std::to_string(getuid());
}

// Whether autodetection need try an output at all, told without loading its library (loading and
// asking one costs tens of milliseconds at every start): a PulseAudio server (or PipeWire's) has a
// socket; ALSA has sound devices, a sound server to reach through a plugin, or a configuration of
// the user's or the system's that may name another device.
bool mayAnswer(int type) {
    if (type == OutputPulseAudio)
        return std::getenv("PULSE_SERVER") || exists(runtimeFolder() + "/pulse/native") ||
               exists("/var/run/pulse/native");
    if (type == OutputAlsa) {
        const char* home = std::getenv("HOME");
        return exists("/dev/snd") || exists(runtimeFolder() + "/pipewire-0") ||
               exists(runtimeFolder() + "/pulse/native") || exists("/etc/asound.conf") ||
               (home && exists(std::string(home) + "/.asoundrc")) || std::getenv("ALSA_CONFIG_PATH");
    }
    return true;
}

} // namespace

Engine::Engine() = default;

Engine::~Engine() {
    if (engineToClose == this) engineToClose = nullptr;
    FSOUND_Close();
}

const DecoderTable* Engine::decoders(DecoderFamily family) {
    const bool loadedBefore = decoderLibraries_.tried(family);
    const DecoderTable* table = decoderLibraries_.get(family);
    if (table && !loadedBefore) closeAtExitBeforeLibrary();
    return table;
}

const OutputTable* Engine::outputs(OutputFamily family) {
    const bool loadedBefore = outputLibraries_.tried(family);
    const OutputTable* table = outputLibraries_.get(family);
    if (table && !loadedBefore) closeAtExitBeforeLibrary();
    return table;
}

void Engine::closeAtExitBeforeLibrary() {
    // At exit, the destructors of a library's static objects run in the reverse order of their
    // construction: those of a decoder or output library (and of the libraries it brought in),
    // made when it was loaded, would run before the engine's own and its still-open songs and
    // output would then end on torn-down libraries. A handler registered now runs before them and
    // closes the engine first.
    engineToClose = this;
    std::atexit(closeEngineAtExit);
}

bool Engine::FSOUND_SetOutput(int outputType) {
    if (outputType < OutputAutodetect || outputType > OutputWavWriter) return false;
    outputType_ = outputType;
    return true;
}

bool Engine::FSOUND_SetDriver(int driver) {
    if (driver < 0) return false;
    driver_ = driver;
    return true;
}

bool Engine::FSOUND_SetBufferSize(int milliseconds) {
    if (milliseconds < 10 || milliseconds > 2000) return false;
    bufferMs_ = milliseconds;
    return true;
}

std::vector<OutputDevice> Engine::devicesOf(int type) {
    switch (type) {
    case OutputPulseAudio:
    case OutputAlsa: {
        const OutputTable* table = outputs(libraryOf(type));
        return table ? table->devices() : std::vector<OutputDevice>{};
    }
    case OutputWavWriter:
        return {{"WAV file writer", ""}};
    default:
        return {{"Null output", ""}};
    }
}

int Engine::autodetectedOutput() {
    // A PulseAudio server that answers wins; then ALSA's default device; else no sound.
    if (mayAnswer(OutputPulseAudio) && !devicesOf(OutputPulseAudio).empty()) return OutputPulseAudio;
    if (!mayAnswer(OutputAlsa)) return OutputNull;
    Mixer probeMixer(44100);
    const auto probe = makeOutput(OutputAlsa, "");
    if (probe && probe->start(probeMixer, 100)) {
        probe->stop();
        return OutputAlsa;
    }
    return OutputNull;
}

void Engine::listDevices() {
    const int type = ready() ? outputInUse_ : outputType_;
    devices_ = devicesOf(type == OutputAutodetect ? autodetectedOutput() : type);
    listedOutput_ = type;
}

int Engine::FSOUND_GetNumDrivers() {
    // Asked afresh each time: a device plugged in or a sink added since the last count shows up.
    listDevices();
    return static_cast<int>(devices_.size());
}

const char* Engine::FSOUND_GetDriverName(int driver) {
    // The names of the last count (the output's list when none was taken for it).
    if (listedOutput_ != (ready() ? outputInUse_ : outputType_)) listDevices();
    if (driver < 0 || driver >= static_cast<int>(devices_.size())) return nullptr;
    return devices_[static_cast<std::size_t>(driver)].name.c_str();
}

std::unique_ptr<AudioOutput> Engine::makeOutput(int type, const std::string& device) {
    switch (type) {
    case OutputPulseAudio:
    case OutputAlsa: {
        const OutputTable* table = outputs(libraryOf(type));
        return table ? table->makeOutput(device) : nullptr;
    }
    case OutputWavWriter:
        return std::make_unique<PacedOutput>(std::make_unique<WavFileSink>(wavPath_), manualClock_);
    default:
        return std::make_unique<PacedOutput>(std::make_unique<NullSink>(), manualClock_);
    }
}

bool Engine::FSOUND_Init(int mixRate, int maxChannels, int) {
    FSOUND_Close();
    if (mixRate < 4000 || mixRate > 192000) return false;
    // The player asks for 44001 Hz. The engine mixes at 44100, the rate of CDs and of nearly every
    // file, so that such a song is never converted here, and a device at another rate converts
    // once (in the sound server). Any other rate asked for is taken as it is.
    mixRate_ = mixRate == PlayerMixRate ? CdRate : mixRate;
    maxChannels_ = std::clamp(maxChannels, 2, 1024);
    channelStreams_.assign(static_cast<std::size_t>(maxChannels_), 0);
    mixer_ = std::make_unique<Mixer>(mixRate_);
    manualMs_ = manualFrames_ = 0;

    int type = outputType_;
    // The manual clock drives only the outputs without a device.
    if (manualClock_ && (type == OutputAlsa || type == OutputPulseAudio || type == OutputAutodetect))
        type = OutputNull;
    // Autodetection: PulseAudio when a server answers, else ALSA's device. Starting the output is
    // the test: nothing is opened or listed twice.
    const std::vector<int> candidates =
        type == OutputAutodetect ? std::vector<int>{OutputPulseAudio, OutputAlsa} : std::vector<int>{type};
    bool started = false;
    for (const int candidate : candidates) {
        if (type == OutputAutodetect && !mayAnswer(candidate)) continue;
        output_ = makeOutput(candidate, chosenDevice(candidate));
        if (output_ && output_->start(*mixer_, bufferMs_)) {
            started = true;
            outputInUse_ = candidate;
            break;
        }
    }
    if (!started) {
        // No sound, but songs go on in real time as with the null output.
        output_ = makeOutput(OutputNull, "");
        output_->start(*mixer_, bufferMs_);
        outputInUse_ = OutputNull;
    }
    paced_ = dynamic_cast<PacedOutput*>(output_.get());
    return started || outputType_ == OutputAutodetect;
}

std::string Engine::chosenDevice(int type) {
    // Driver 0 is the output's default device, which needs no list.
    if (driver_ <= 0 || (type != OutputAlsa && type != OutputPulseAudio)) return {};
    const auto devices = devicesOf(type);
    return static_cast<std::size_t>(driver_) < devices.size() ? devices[static_cast<std::size_t>(driver_)].id
                                                              : std::string();
}

void Engine::FSOUND_Close() {
    if (!ready()) return;
    for (auto& [drive, playback] : cdPlaybacks_)
        stopCd(playback);
    while (!streams_.empty())
        FSOUND_Stream_Close(streams_.begin()->first);
    while (!songs_.empty())
        FMUSIC_FreeSong(songs_.begin()->first);
    output_->stop();
    output_.reset();
    paced_ = nullptr;
    mixer_.reset();
    outputInUse_ = OutputNull;
}

int Engine::FSOUND_GetOutput() {
    return ready() ? outputInUse_ : outputType_;
}

void Engine::AdvanceClock(int milliseconds) {
    if (!manualClock_ || !paced_ || milliseconds <= 0) return;
    manualMs_ += milliseconds;
    const std::int64_t due = manualMs_ * mixRate_ / 1000;
    paced_->advance(due - manualFrames_);
    manualFrames_ = due;
}

bool Engine::FSOUND_DSP_SetActive(int unit, bool active) {
    if (unit != FftUnit || !ready()) return false;
    mixer_->spectrum.setActive(active);
    return true;
}

const float* Engine::FSOUND_DSP_GetSpectrum() {
    static const float silence[SpectrumBands] = {};
    if (!ready()) return silence;
    return mixer_->spectrum.compute();
}

void Engine::SetEndReport(EndReport report, void* context) {
    std::lock_guard lock(endReportMutex_);
    endReport_ = report;
    endContext_ = context;
}

void Engine::reportEndOf(Voice& voice, int kind, int id) {
    voice.onEnd = [this, kind, id] {
        std::lock_guard lock(endReportMutex_);
        if (endReport_) endReport_(endContext_, kind, id);
    };
}

void Engine::play(Voice& voice) {
    if (!manualClock_) voice.startDecoding();
    mixer_->attach(&voice);
    output_->voiceAttached();
}

void Engine::silence(Voice& voice) {
    mixer_->detach(&voice);
    voice.stopDecoding();
}

int Engine::frameToMs(std::int64_t frame) const {
    return static_cast<int>(std::min<std::int64_t>((frame * 1000 + mixRate_ / 2) / mixRate_, 0x7FFFFFFF));
}

} // namespace velloria::sound
