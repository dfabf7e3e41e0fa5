// libFuzzer target: open and play whatever bytes come, as a stream or as a module of the kind the
// first byte picks. The engine runs on the manual clock, so decoding happens right here.
#include "Engine.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

const char* const extensions[] = {".wav", ".mp3", ".ogg", ".wma", ".mp2", ".mod", ".s3m", ".mid"};
// The first five extensions are opened as streams, the other three as songs, so the order of the
// table matters.
constexpr int StreamKinds = 5;

velloria::sound::Engine& engine() {
    // Made on the first input and shared by all later ones; it is never deleted, so no engine
    // teardown runs at process exit.
    static velloria::sound::Engine* sound = [] {
        auto* created = new velloria::sound::Engine;
        created->UseManualClock();
        created->FSOUND_SetOutput(velloria::OutputNull);
        created->FSOUND_Init(44001, 32, 0);
        return created;
    }();
    return *sound;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte picks the kind and is not written to the file: 13 gives 13 % 8 = 5, a .mod.
    // The 8 must match the number of extensions.
    const int kind = data[0] % 8;
    // The process id keeps fuzzers running side by side from overwriting each other's file.
    const std::string path = "/tmp/velloria-fuzz-" + std::to_string(getpid()) + extensions[kind];
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data + 1, 1, size - 1, file);
        std::fclose(file);
    }
    auto& sound = engine();
    if (kind < StreamKinds) {
        if (const int stream = sound.FSOUND_Stream_OpenFile(
                path.c_str(), velloria::FSOUND_2D | velloria::FSOUND_MPEGACCURATE, 0)) {
            sound.FSOUND_Stream_PlayEx(velloria::FSOUND_FREE, stream, 0, false);
            sound.AdvanceClock(200);
            // Seeks to the middle, so that decoding after a jump is exercised as well as decoding
            // from the start.
            sound.FSOUND_Stream_SetTime(stream, sound.FSOUND_Stream_GetLengthMs(stream) / 2);
            sound.AdvanceClock(200);
            sound.FSOUND_Stream_GetTime(stream);
            sound.FSOUND_Stream_Close(stream);
        }
    } else if (const int song = sound.FMUSIC_LoadSong(path.c_str())) {
        sound.FMUSIC_GetName(song);
        sound.FMUSIC_PlaySong(song);
        sound.AdvanceClock(200);
        // Orders count from 0, so this jumps to the last one.
        sound.FMUSIC_SetOrder(song, sound.FMUSIC_GetNumOrders(song) - 1);
        sound.AdvanceClock(200);
        sound.FMUSIC_IsFinished(song);
        sound.FMUSIC_FreeSong(song);
    }
    std::remove(path.c_str());
    return 0;
}
