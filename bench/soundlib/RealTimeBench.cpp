// The engine on the real-time clock with the null output: the CPU time of the whole process (every
// engine thread) while nothing plays, per 10 seconds, and while an MP3 plays, per second of audio,
// split by thread (the engine names its decode and mix threads). A fixed run rather than a loop of
// iterations: what is measured is time passing.
//   bench_soundlib_realtime [seconds, default 10]
#include "velloria/SoundLibrary.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fixtures/Fixtures.h>
#include <fstream>
#include <map>
#include <string>
#include <thread>

namespace {

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct ThreadUse {
    double cpuNs = 0;  // time on the CPU
    double slices = 0; // times it was put on the CPU: its wake-ups, near enough
};

// The CPU use of each of the process's threads, summed by thread name.
std::map<std::string, ThreadUse> threadUse() {
    std::map<std::string, ThreadUse> byName;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::string name;
        double ns = 0, waitNs = 0, slices = 0;
        std::ifstream(task.path() / "comm") >> name;
        std::ifstream(task.path() / "schedstat") >> ns >> waitNs >> slices;
        byName[name].cpuNs += ns;
        byName[name].slices += slices;
    }
    return byName;
}

// CPU milliseconds the process uses while `seconds` of real time pass; with byThread, also a line
// per thread with its CPU and wake-ups per second.
double cpuMsOver(double seconds, std::string* byThread = nullptr) {
    const auto threadsBefore = threadUse();
    const double start = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double ms = (processCpuSeconds() - start) * 1000;
    if (byThread) {
        for (const auto& [name, use] : threadUse()) {
            const auto found = threadsBefore.find(name);
            const ThreadUse before = found != threadsBefore.end() ? found->second : ThreadUse{};
            char line[128];
            std::snprintf(line, sizeof line, "    thread %-16s %7.3f ms/s, %6.1f wake-ups/s\n", name.c_str(),
                          (use.cpuNs - before.cpuNs) / 1e6 / seconds, (use.slices - before.slices) / seconds);
            *byThread += line;
        }
    }
    return ms;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    char pattern[] = "/tmp/velloria-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string mp3 = folder + "/song.mp3";
    fixtures::Tone tone;
    tone.seconds = 2 * seconds + 5; // plays through both measurements
    fixtures::writeMp3Cbr(mp3, tone);

    velloria::SoundLibrary* sound = velloria_sound_library(VelloriaSoundInterfaceLevel);
    sound->FSOUND_SetOutput(velloria::OutputNull);
    sound->FSOUND_SetBufferSize(400); // as the player does
    sound->FSOUND_Init(44001, 256, 2);
    std::this_thread::sleep_for(std::chrono::seconds(1)); // settled, as after the player's start-up
    const double idle = cpuMsOver(seconds);
    std::printf("idle, nothing playing:  %7.2f ms CPU per 10 s\n", idle * 10 / seconds);

    const int stream = sound->FSOUND_Stream_OpenFile(mp3.c_str(), velloria::FSOUND_2D, 0);
    sound->FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false);
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // past the first fill of the ring
    std::string threads;
    const double playing = cpuMsOver(seconds, &threads);
    std::printf("MP3 playing (128 kb/s): %7.2f ms CPU per second of audio\n%s", playing / seconds,
                threads.c_str());
    sound->FSOUND_DSP_SetActive(sound->FSOUND_DSP_GetFFTUnit(), true);
    threads.clear();
    const double analysed = cpuMsOver(seconds, &threads);
    std::printf("with the FFT unit on:   %7.2f ms CPU per second of audio\n%s", analysed / seconds,
                threads.c_str());
    sound->FSOUND_Stream_Close(stream);
    sound->FSOUND_Close();
    std::filesystem::remove_all(folder);
    return 0;
}
