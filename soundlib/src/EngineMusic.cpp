// Module handles: tracker modules and MIDI songs.
#include "Engine.h"
#include "MusicSource.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace velloria::sound {
namespace {

constexpr std::size_t MaxSongBytes = 64 * 1024 * 1024;

// Returns the whole file, or an empty vector when it is missing, not a regular file, empty, over
// 64 MiB or cut short. The size is checked before the buffer is allocated, and a negative size is
// refused before the cast to an unsigned type.
std::vector<unsigned char> readSmallFile(const char* path) {
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        static_cast<std::size_t>(info.st_size) > MaxSongBytes)
        return {};
    std::ifstream file(path, std::ios::binary);
    std::vector<unsigned char> data(static_cast<std::size_t>(info.st_size));
    // read() fails when fewer bytes arrive than stat() reported, so a file that shrank in between
    // is not passed on half filled.
    if (!file.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size())))
        return {};
    return data;
}

} // namespace

Engine::Song* Engine::song(int handle) {
    auto found = songs_.find(handle);
    return found == songs_.end() ? nullptr : &found->second;
}

int Engine::FMUSIC_LoadSong(const char* path) {
    if (!ready() || !path) return 0;
    const auto data = readSmallFile(path);
    if (data.empty()) return 0;
    // MIDI files are known by their content, whatever their name.
    const bool midi = data.size() >= 4 && std::memcmp(data.data(), "MThd", 4) == 0;
    const DecoderTable* music = decoders(midi ? DecoderFamily::Midi : DecoderFamily::Tracker);
    if (!music || !music->openMusic) return 0;
    auto source = music->openMusic(data, mixRate_);
    if (!source) return 0;
    Song loaded;
    // The plain pointer is taken before the move, which empties source; from then on the voice
    // owns the decoder and the pointer is good only as long as the voice.
    loaded.source = source.get();
    loaded.voice = std::make_unique<Voice>(std::move(source));
    // Streams draw from the same counter, so a song and a stream do not get the same handle.
    const int handle = nextHandle_++;
    reportEndOf(*loaded.voice, EndedModule, handle);
    songs_.emplace(handle, std::move(loaded));
    return handle;
}

bool Engine::FMUSIC_FreeSong(int handle) {
    Song* s = song(handle);
    if (!s) return false;
    // Erasing the song destroys its voice, so the mixer must have let go of it first.
    silence(*s->voice);
    songs_.erase(handle);
    return true;
}

int Engine::FMUSIC_GetNumOrders(int handle) {
    Song* s = song(handle);
    return s ? s->source->numOrders() : 0;
}

int Engine::FMUSIC_GetOrder(int handle) {
    Song* s = song(handle);
    return s ? mixer_->heard(*s->voice).tag : 0;
}

bool Engine::FMUSIC_SetOrder(int handle, int order) {
    Song* s = song(handle);
    if (!s || order < 0 || order >= s->source->numOrders()) return false;
    // The new position is the heard one with the order replaced, so FMUSIC_GetOrder() can report
    // the target.
    HeardPosition shown = mixer_->heard(*s->voice);
    shown.tag = order;
    shown.finished = false;
    s->voice->post([order](AudioSource& source) { static_cast<MusicSource&>(source).setOrder(order); }, true,
                   shown);
    return true;
}

bool Engine::FMUSIC_PlaySong(int handle) {
    Song* s = song(handle);
    if (!s) return false;
    silence(*s->voice);
    // A freshly loaded song is already at its start; only a later play has to rewind the decoder.
    // Since played stays set after FMUSIC_StopSong(), playing a stopped song begins again from the
    // start.
    if (s->played)
        s->voice->post([](AudioSource& source) { static_cast<MusicSource&>(source).restart(); }, true, {});
    s->played = true;
    // Clears a pause left over from before, so a song paused and then played again is heard.
    s->voice->paused = false;
    play(*s->voice);
    return mixer_->attached(s->voice.get());
}

bool Engine::FMUSIC_StopSong(int handle) {
    Song* s = song(handle);
    if (!s) return false;
    silence(*s->voice);
    return true;
}

bool Engine::FMUSIC_SetPaused(int handle, bool paused) {
    Song* s = song(handle);
    if (!s) return false;
    s->voice->paused = paused;
    return true;
}

bool Engine::FMUSIC_SetLooping(int handle, bool looping) {
    Song* s = song(handle);
    if (!s) return false;
    s->looping = looping;
    const HeardPosition heard = mixer_->heard(*s->voice);
    if (looping && s->voice->decodedToTheEnd() && !heard.finished) {
        // The decoder already stopped at the end, which is not heard yet: decode again from what
        // is being heard, looping this time.
        const std::int64_t frame = heard.frame;
        // The heard position is passed on unchanged, so the reported time and order do not jump
        // although the decoder goes back.
        s->voice->post(
            [frame](AudioSource& source) {
                auto& music = static_cast<MusicSource&>(source);
                music.setLooping(true);
                music.seekToFrame(frame);
            },
            true, heard);
        return true;
    }
    // Here the decoder has not reached the end, the end was already heard, or looping is being
    // turned off, so the flag changes without a seek.
    s->voice->post([looping](AudioSource& source) { static_cast<MusicSource&>(source).setLooping(looping); },
                   false);
    return true;
}

bool Engine::FMUSIC_SetMasterVolume(int handle, int volume) {
    Song* s = song(handle);
    if (!s) return false;
    s->voice->volume = std::clamp(volume, 0, 255);
    return true;
}

bool Engine::FMUSIC_IsFinished(int handle) {
    Song* s = song(handle);
    // A song that was loaded but not yet played does not count as finished.
    return s && s->played && mixer_->heard(*s->voice).finished;
}

int Engine::FMUSIC_GetTime(int handle) {
    Song* s = song(handle);
    return s ? frameToMs(mixer_->heard(*s->voice).frame) : 0;
}

const char* Engine::FMUSIC_GetName(int handle) {
    Song* s = song(handle);
    if (!s || s->source->name().empty()) return nullptr;
    // The text belongs to the song's source, so the caller must not use it after
    // FMUSIC_FreeSong().
    return s->source->name().c_str();
}

} // namespace velloria::sound
