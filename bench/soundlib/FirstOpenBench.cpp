// What the engine costs a process the way the player uses it: loading the engine library, the CD
// drive list and FSOUND_Init (autodetected output) at start-up, then the first open call of each
// family of songs (stream, tracker module, MIDI, CD track), which loads that family's decoders,
// and a second open of the same kind. Each run is a fresh process; the figures are medians over
// the runs: wall time, CPU time, resident memory and the number of shared libraries mapped after
// the step.
//   bench_soundlib_first_open [--runs N] [--engine path/to/libvelloria_sound.so]
#include "velloria/SoundLibrary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <filesystem>
#include <fixtures/Fixtures.h>
#include <fstream>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// wall ms, cpu ms, resident kB, libraries
using Sample = std::vector<double>;

double wallNowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double cpuNowMs() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double residentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::atof(line.c_str() + 6);
    return 0;
}

double mappedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> files;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash != std::string::npos && line.find(".so", slash) != std::string::npos)
            files.insert(line.substr(slash));
    }
    return static_cast<double>(files.size());
}

// Runs `step`, measures it and prints the figures for the parent.
template <typename Step> void measure(const std::string& kind, const char* name, Step step) {
    const double wall = wallNowMs(), cpu = cpuNowMs();
    step();
    std::printf("%s %s %.3f %.3f %.0f %.0f\n", kind.c_str(), name, wallNowMs() - wall, cpuNowMs() - cpu,
                residentKb(), mappedLibraries());
}

// One run in this process: start-up as the player does it, then two opens of one kind.
int child(const std::string& engineFile, const std::string& kind, const std::string& song) {
    velloria::SoundLibrary* sound = nullptr;
    measure(kind, "process", [] {});
    measure(kind, "load", [&] {
        void* handle = dlopen(engineFile.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        auto entry = reinterpret_cast<VelloriaSoundEntryPoint>(dlsym(handle, "velloria_sound_library"));
        sound = entry ? entry(VelloriaSoundInterfaceLevel) : nullptr;
    });
    if (!sound) return 1;
    measure(kind, "drives", [&] { sound->CD_GetDriveLetters(); });
    measure(kind, "init", [&] {
        sound->FSOUND_SetOutput(velloria::OutputAutodetect);
        sound->FSOUND_SetBufferSize(100);
        sound->FSOUND_Init(44001, 256, velloria::FSOUND_INIT_GLOBALFOCUS);
    });
    bool opened = true;
    const auto open = [&] {
        if (kind == "stream") {
            const int stream = sound->FSOUND_Stream_OpenFile(
                song.c_str(), velloria::FSOUND_2D | velloria::FSOUND_MPEGACCURATE, 0);
            opened = opened && stream != 0;
            sound->FSOUND_Stream_Close(stream);
        } else if (kind == "cd") {
            opened = opened && sound->FSOUND_CD_Play('D', 1);
            sound->FSOUND_CD_Stop('D');
        } else {
            const int loaded = sound->FMUSIC_LoadSong(song.c_str());
            opened = opened && loaded != 0;
            sound->FMUSIC_FreeSong(loaded);
        }
    };
    measure(kind, "first-open", open);
    measure(kind, "second-open", open);
    sound->FSOUND_Close();
    return opened ? 0 : 2;
}

// Runs this program again with these arguments and returns what it printed.
std::string runChild(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> argv{"/proc/self/exe"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args;
    for (auto& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, "/proc/self/exe", &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    std::string output;
    char buffer[4096];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    if (spawned == 0) waitpid(pid, &status, 0);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "a run opening %s failed\n", arguments.back().c_str());
        return {};
    }
    return output;
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printRow(const std::string& kind, const char* step, const std::vector<Sample>& samples) {
    const auto column = [&](std::size_t c) {
        std::vector<double> values;
        for (const auto& s : samples)
            values.push_back(s[c]);
        return median(values);
    };
    std::printf("%-9s %-12s %9.1f %9.1f %9.1f %10.0f\n", kind.c_str(), step, column(0), column(1),
                column(2) / 1024, column(3));
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--child") == 0) return child(argv[2], argv[3], argv[4]);

    std::string engineFile = VELLORIA_ENGINE_FILE;
    int runs = 5;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--engine") == 0) engineFile = std::filesystem::absolute(argv[i + 1]);
        if (std::strcmp(argv[i], "--runs") == 0) runs = std::max(1, std::atoi(argv[i + 1]));
    }

    char pattern[] = "/tmp/velloria-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    fixtures::Tone tone;
    tone.seconds = 10;
    fixtures::writeMp3Cbr(folder + "/song.mp3", tone);
    fixtures::writeMod(folder + "/song.mod", fixtures::Module{});
    fixtures::Midi midi;
    midi.seconds = 30;
    fixtures::writeMidi(folder + "/song.mid", midi);
    fixtures::writeCdImage(folder + "/disc.cue", fixtures::CdImage{});
    setenv("VELLORIA_CD_DEVICES", (folder + "/disc.cue").c_str(), 1);

    const std::vector<std::pair<std::string, std::string>> kinds{{"stream", folder + "/song.mp3"},
                                                                 {"tracker", folder + "/song.mod"},
                                                                 {"midi", folder + "/song.mid"},
                                                                 {"cd", folder + "/disc.cue"}};
    std::map<std::string, std::map<std::string, std::vector<Sample>>> results; // kind -> step -> runs
    for (int run = 0; run < runs; ++run)
        for (const auto& [kind, song] : kinds) {
            std::istringstream lines(runChild({"--child", engineFile, kind, song}));
            std::string k, step;
            for (Sample s(4); lines >> k >> step >> s[0] >> s[1] >> s[2] >> s[3];)
                results[k][step].push_back(s);
        }
    std::filesystem::remove_all(folder);

    std::printf("engine: %s (medians of %d runs, a fresh process each)\n", engineFile.c_str(), runs);
    std::printf("%-9s %-12s %9s %9s %9s %10s\n", "kind", "step", "wall ms", "cpu ms", "rss MB", "libraries");
    // The start-up steps are the same in every run, whatever kind it opens afterwards.
    for (const char* step : {"process", "load", "drives", "init"}) {
        std::vector<Sample> samples;
        for (const auto& [kind, song] : kinds)
            samples.insert(samples.end(), results[kind][step].begin(), results[kind][step].end());
        printRow("start-up", step, samples);
    }
    for (const auto& [kind, song] : kinds)
        for (const char* step : {"first-open", "second-open"})
            printRow(kind, step, results[kind][step]);
    return 0;
}
