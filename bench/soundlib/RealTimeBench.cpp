// The engine on the real-time clock with the null output: the CPU time of the whole process (every
// engine thread) while nothing plays, per 10 seconds, and while an MP3 plays, per second of audio.
// A fixed run rather than a loop of iterations: what is measured is time passing.
//   bench_soundlib_realtime [seconds, default 10]
#include "velloria/SoundLibrary.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fixtures/Fixtures.h>
#include <string>
#include <thread>

namespace {

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// CPU milliseconds the process uses while `seconds` of real time pass.
double cpuMsOver(double seconds) {
    const double start = processCpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    return (processCpuSeconds() - start) * 1000;
}

} // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    char pattern[] = "/tmp/velloria-bench-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string mp3 = folder + "/song.mp3";
    fixtures::Tone tone;
    tone.seconds = seconds + 5;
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
    const double playing = cpuMsOver(seconds);
    std::printf("MP3 playing (128 kb/s): %7.2f ms CPU per second of audio\n", playing / seconds);
    sound->FSOUND_DSP_SetActive(sound->FSOUND_DSP_GetFFTUnit(), true);
    const double analysed = cpuMsOver(seconds);
    std::printf("with the FFT unit on:   %7.2f ms CPU per second of audio\n", analysed / seconds);
    sound->FSOUND_Stream_Close(stream);
    sound->FSOUND_Close();
    std::filesystem::remove_all(folder);
    return 0;
}
