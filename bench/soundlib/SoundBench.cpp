// Engine benchmarks. For each kind of song: CPU seconds per second of audio played through the
// engine (manual clock, null output: as fast as it can), beside the bare decoder on the same file
// (`ffmpeg -i FILE -f null -` for streams, libopenmpt and FluidSynth rendering for modules and
// MIDI). Also the resident memory with one and two open streams, and the time to open a 10-minute
// MP3 in accurate mode, and how quickly the device outputs fail without a sound server. Files are made at
// start-up in a temporary folder.
//   bench_soundlib [--benchmark_filter=...]
#include "velloria/SoundLibrary.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fixtures/Fixtures.h>
#include <fluidsynth.h>
#include <fstream>
#include <libopenmpt/libopenmpt.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

// Handed to posix_spawnp so that the ffmpeg child inherits this process's environment.
extern char** environ;

namespace {

// Used by the engine and by the libopenmpt and FluidSynth runs, so both sides render the same
// number of frames per second of audio. The ffmpeg command is given no rate.
constexpr int MixRate = 44001;
// Length of the stream files, the time EnginePlay advances the clock for them, and the divisor in
// FfmpegDecode; a stream file of another length would need its own divisor there.
constexpr double StreamSeconds = 300;

// Empty until main sets it, so file() gives usable paths only after that.
std::string folder;
std::string file(const std::string& name) {
    return folder + "/" + name;
}

// One engine for the whole process, built by whichever caller comes first. The initialiser never
// runs again: after FSOUND_Close this still returns the same, closed engine. Clock and output are
// chosen before FSOUND_Init.
velloria::SoundLibrary& engine() {
    static velloria::SoundLibrary* sound = [] {
        auto* created = velloria_sound_library(VelloriaSoundInterfaceLevel);
        created->UseManualClock();
        created->FSOUND_SetOutput(velloria::OutputNull);
        created->FSOUND_Init(MixRate, 256, 2);
        return created;
    }();
    return *sound;
}

// Counts the calling thread only. That suits work done inside AdvanceClock or a render loop on
// this thread; CPU spent on other threads would not show up.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec + now.tv_nsec / 1e9;
}

// Takes the number after the six characters of "VmRSS:"; atol skips the blanks and stops at the
// unit, so "VmRSS:   12345 kB" gives 12345. Returns 0 if there is no such line.
long residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
}

void makeFiles() {
    fixtures::Tone tone;
    tone.seconds = StreamSeconds;
    tone.frequency = 440;
    fixtures::writeWav(file("song.wav"), tone);
    fixtures::writeMp3Cbr(file("song.mp3"), tone);
    fixtures::writeMp3Vbr(file("songvbr.mp3"), tone, true);
    fixtures::writeMp2(file("song.mp2"), tone);
    fixtures::writeOgg(file("song.ogg"), tone);
    fixtures::writeWma(file("song.wma"), tone);
    // The same tone object is reused, so every file meant to last StreamSeconds has to be written
    // above this line.
    tone.seconds = 600;
    fixtures::writeMp3Vbr(file("ten-minutes.mp3"), tone, false);
    fixtures::Module module;
    // main builds its own Module with 40 orders to work out the playing time, so the two numbers
    // must change together. 40 orders of 3.84 s make 153.6 s.
    module.orders = 40; // 40 orders of 3.84 s
    fixtures::writeMod(file("song.mod"), module);
    fixtures::writeS3m(file("song.s3m"), module);
    fixtures::Midi midi;
    midi.seconds = 120;
    fixtures::writeMidi(file("song.mid"), midi);
}

// Plays the whole file through the engine, on the calling thread.
void EnginePlay(benchmark::State& state, const std::string& name, bool module, double seconds) {
    // Fetched before the loop so that creating the engine is not charged to the first play.
    auto& sound = engine();
    const std::string path = file(name);
    double cpu = 0;
    for (auto _ : state) {
        // Opening and closing the song fall inside the measured span as well, so their cost is
        // spread over the seconds of audio.
        const double start = threadCpuSeconds();
        if (module) {
            const int song = sound.FMUSIC_LoadSong(path.c_str());
            sound.FMUSIC_PlaySong(song);
            // The manual clock moves only by this call, in milliseconds: the 120 s MIDI song
            // advances it by 120000.
            sound.AdvanceClock(static_cast<int>(seconds * 1000));
            sound.FMUSIC_FreeSong(song);
        } else {
            const int stream = sound.FSOUND_Stream_OpenFile(path.c_str(), velloria::FSOUND_2D, 0);
            sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false);
            sound.AdvanceClock(static_cast<int>(seconds * 1000));
            sound.FSOUND_Stream_Close(stream);
        }
        cpu += threadCpuSeconds() - start;
    }
    // CPU is summed over all iterations, so it is divided by their number and then by the length:
    // 3 s of CPU in 2 iterations of a 300 s file gives 0.005.
    state.counters["cpu_s_per_audio_s"] = cpu / state.iterations() / seconds;
}

// `ffmpeg -i FILE -f null -`: CPU of the child process.
void FfmpegDecode(benchmark::State& state, const std::string& name) {
    const std::string path = file(name);
    double cpu = 0;
    for (auto _ : state) {
        // These strings own the characters that args points to, so they must outlive the spawn
        // call. The -nostdin option keeps ffmpeg from reading the terminal.
        std::vector<std::string> argv{"ffmpeg", "-nostdin", "-loglevel", "error", "-i",
                                      path,     "-f",       "null",      "-"};
        std::vector<char*> args;
        for (auto& a : argv)
            args.push_back(a.data());
        args.push_back(nullptr);
        pid_t pid = 0;
        posix_spawnp(&pid, "ffmpeg", nullptr, nullptr, args.data(), environ);
        int status = 0;
        rusage usage{};
        // wait4 reaps this one child and returns its own usage, so earlier children are not
        // counted again. User and system time are added, including ffmpeg's start-up.
        wait4(pid, &status, 0, &usage);
        cpu += usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
               usage.ru_stime.tv_usec / 1e6;
    }
    state.counters["cpu_s_per_audio_s"] = cpu / state.iterations() / StreamSeconds;
}

std::vector<char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// libopenmpt alone, rendering the module to its end at the mix rate.
void OpenmptRender(benchmark::State& state, const std::string& name) {
    // Read before the loop, so file access is left out of the CPU figure, unlike in EnginePlay,
    // where the engine opens the file itself.
    const auto data = readAll(file(name));
    double cpu = 0, seconds = 0;
    // 1024 frames of two interleaved channels.
    std::vector<float> buffer(2 * 1024);
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        openmpt_module* module = openmpt_module_create_from_memory2(
            data.data(), data.size(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        std::size_t frames = 0, made = 0;
        while ((made = openmpt_module_read_interleaved_float_stereo(module, MixRate, 1024, buffer.data())) >
               0)
            frames += made;
        openmpt_module_destroy(module);
        cpu += threadCpuSeconds() - start;
        seconds += static_cast<double>(frames) / MixRate;
    }
    // Both sums run over all iterations, so there is no division by their number. The length comes
    // from the frames really rendered, not from a figure passed in.
    state.counters["cpu_s_per_audio_s"] = cpu / seconds;
}

// FluidSynth alone, with the engine's settings, rendering the song to its end.
void FluidsynthRender(benchmark::State& state, const std::string& name, double seconds) {
    const auto data = readAll(file(name));
    double cpu = 0;
    std::vector<float> left(1024), right(1024);
    for (auto _ : state) {
        const double start = threadCpuSeconds();
        fluid_settings_t* settings = new_fluid_settings();
        fluid_settings_setnum(settings, "synth.sample-rate", MixRate);
        // Song time follows the samples rendered instead of a system timer; otherwise a render
        // faster than real time would get through only part of the song.
        fluid_settings_setstr(settings, "player.timing-source", "sample");
        fluid_settings_setint(settings, "synth.threadsafe-api", 0);
        fluid_synth_t* synth = new_fluid_synth(settings);
        // Loading the sound font is inside the measured span, in every iteration.
        fluid_synth_sfload(synth, "/usr/share/sounds/sf2/TimGM6mb.sf2", 1);
        fluid_player_t* player = new_fluid_player(synth);
        fluid_player_add_mem(player, data.data(), data.size());
        fluid_player_play(player);
        // Rounds up to whole blocks: 120 s is 5280120 frames, which takes 5157 blocks of 1024, or
        // 5280768 frames.
        for (long frames = 0; frames < static_cast<long>(seconds * MixRate); frames += 1024)
            fluid_synth_write_float(synth, 1024, left.data(), 0, 1, right.data(), 0, 1);
        // The player uses the synth and the synth uses the settings, so they are deleted in that
        // order.
        delete_fluid_player(player);
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        cpu += threadCpuSeconds() - start;
    }
    state.counters["cpu_s_per_audio_s"] = cpu / state.iterations() / seconds;
}

void OpenTenMinuteMp3Accurate(benchmark::State& state) {
    auto& sound = engine();
    const std::string path = file("ten-minutes.mp3");
    for (auto _ : state) {
        const int stream = sound.FSOUND_Stream_OpenFile(
            path.c_str(), velloria::FSOUND_2D | velloria::FSOUND_MPEGACCURATE, 0);
        benchmark::DoNotOptimize(stream);
        // Only the open is timed; the close still has to happen each time, so that streams do not
        // pile up.
        state.PauseTiming();
        sound.FSOUND_Stream_Close(stream);
        state.ResumeTiming();
    }
}

// Resident memory added by open and playing streams (the first second of each decoded).
void ResidentMemory(benchmark::State& state) {
    auto& sound = engine();
    for (auto _ : state) {
        engine();
        // The engine already exists here, so its own memory belongs to the baseline and not to the
        // streams.
        const long before = residentKb();
        const int first = sound.FSOUND_Stream_OpenFile(file("song.mp3").c_str(), velloria::FSOUND_2D, 0);
        sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, first, 0, false);
        sound.AdvanceClock(1000);
        const long one = residentKb();
        const int second = sound.FSOUND_Stream_OpenFile(file("song.ogg").c_str(), velloria::FSOUND_2D, 0);
        sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, second, 0, false);
        sound.AdvanceClock(1000);
        const long two = residentKb();
        sound.FSOUND_Stream_Close(first);
        sound.FSOUND_Stream_Close(second);
        // Counters are overwritten on each pass, not averaged, which fits the single iteration
        // registered in main. Both added figures start from the same baseline: readings of 10000,
        // 14000 and 17000 kB give 4000 for one stream and 7000 for two.
        state.counters["rss_kb_total_two_streams"] = static_cast<double>(two);
        state.counters["rss_kb_added_one_stream"] = static_cast<double>(one - before);
        state.counters["rss_kb_added_two_streams"] = static_cast<double>(two - before);
    }
}

// How long a device output takes to fail when no sound server answers (and no sound card is
// there): the player then goes on with the null output, so this must be short. Runs last: it
// leaves the engine closed.
void DeviceOutputFailsWithoutServer(benchmark::State& state, int output) {
    auto& sound = engine();
    // Both variables name servers that do not exist, so a sound server running on this machine is
    // not reached through them.
    setenv("PULSE_SERVER", "unix:/nonexistent/velloria-no-server", 1);
    setenv("PIPEWIRE_REMOTE", "velloria-no-server", 1);
    for (auto _ : state) {
        // The engine is still initialised from earlier use, so it is closed and given the new
        // output off the clock; only FSOUND_Init is timed.
        state.PauseTiming();
        sound.FSOUND_Close();
        sound.FSOUND_SetOutput(output);
        state.ResumeTiming();
        // Success means something answered, so the time would not be that of a failure. The run is
        // marked as an error and the loop left.
        if (sound.FSOUND_Init(MixRate, 256, 2)) {
            state.SkipWithError("the output opened: a sound server or card answered");
            break;
        }
    }
    sound.FSOUND_Close();
    unsetenv("PULSE_SERVER");
    unsetenv("PIPEWIRE_REMOTE");
}

} // namespace

int main(int argc, char** argv) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/velloria-bench-XXXXXX";
    folder = mkdtemp(pattern);
    makeFiles();
    // First, while the process has touched as little memory as possible.
    benchmark::RegisterBenchmark("ResidentMemory", ResidentMemory)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    for (const char* name : {"song.wav", "song.mp3", "songvbr.mp3", "song.mp2", "song.ogg", "song.wma"}) {
        benchmark::RegisterBenchmark((std::string("Engine/") + name).c_str(), EnginePlay, name, false,
                                     StreamSeconds)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        // Wall time is reported because this process merely waits for ffmpeg; the child's CPU time
        // appears in the counter.
        benchmark::RegisterBenchmark((std::string("FFmpeg/") + name).c_str(), FfmpegDecode, name)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    for (const char* name : {"song.mod", "song.s3m"}) {
        fixtures::Module module;
        module.orders = 40;
        const double seconds = 40 * fixtures::orderSeconds(module);
        benchmark::RegisterBenchmark((std::string("Engine/") + name).c_str(), EnginePlay, name, true, seconds)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("libopenmpt/") + name).c_str(), OpenmptRender, name)
            ->Iterations(2)
            ->Unit(benchmark::kMillisecond);
    }
    // MIDI takes the module path, as FMUSIC_LoadSong opens both kinds. The 120 s matches the
    // length set in makeFiles.
    benchmark::RegisterBenchmark("Engine/song.mid", EnginePlay, "song.mid", true, 120.0)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FluidSynth/song.mid", FluidsynthRender, "song.mid", 120.0)
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("OpenTenMinuteMp3Accurate", OpenTenMinuteMp3Accurate)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DeviceOutputFailsWithoutServer/PulseAudio", DeviceOutputFailsWithoutServer,
                                 velloria::OutputPulseAudio)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark("DeviceOutputFailsWithoutServer/Alsa", DeviceOutputFailsWithoutServer,
                                 velloria::OutputAlsa)
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    // Takes the --benchmark_ options out of argv, so the filter applies to everything registered
    // above.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If the filter chose no benchmark that uses the engine, this call creates it just to close
    // it. The files are removed only afterwards.
    engine().FSOUND_Close();
    std::filesystem::remove_all(folder);
    return 0;
}
