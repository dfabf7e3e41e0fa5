// Stream handles and the channels they play on.
#include "Engine.h"
#include "StreamSource.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <sys/stat.h>

namespace velloria::sound {
namespace {

bool isRegularFile(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0;
}

// ".mp3", ".mp2" or ".mpga" in any case.
bool NamedAsMpegAudio(std::string_view path) {
    // A dot in a folder name does no harm: "a.mp3/song" yields "mp3/song", which matches none of
    // the three names.
    const auto dot = path.rfind('.');
    if (dot == std::string_view::npos) return false;
    std::string extension(path.substr(dot + 1));
    // The characters pass through unsigned char because tolower() is undefined for negative
    // values, which bytes outside ASCII can give.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "mp3" || extension == "mp2" || extension == "mpga";
}

} // namespace

Engine::Stream* Engine::stream(int handle) {
    auto found = streams_.find(handle);
    return found == streams_.end() ? nullptr : &found->second;
}

// channelStreams_ holds the handle playing on each channel, with 0 for a free one. Null means the
// channel is out of range or has no stream.
Engine::Stream* Engine::streamOnChannel(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channelStreams_.size())) return nullptr;
    return stream(channelStreams_[static_cast<std::size_t>(channel)]);
}

int Engine::FSOUND_Stream_OpenFile(const char* path, unsigned mode, int) {
    // A missing file (or a folder, a device...) is refused before the decoders are loaded for it.
    if (!ready() || !path || !isRegularFile(path)) return 0;
    const bool exactLength = (mode & FSOUND_MPEGACCURATE) != 0;
    std::unique_ptr<StreamSource> source;
    // MPEG audio files go to their own decoder first, which plays them without loading FFmpeg.
    if (NamedAsMpegAudio(path)) {
        const DecoderTable* mpeg = decoders(DecoderFamily::Mpeg);
        if (mpeg && mpeg->openStream) source = mpeg->openStream(path, mixRate_, exactLength);
    }
    // Also reached by a file named as MPEG audio when the MPEG library is not available or refuses
    // it.
    if (!source) {
        const DecoderTable* streams = decoders(DecoderFamily::Stream);
        if (!streams || !streams->openStream) return 0;
        source = streams->openStream(path, mixRate_, exactLength);
    }
    if (!source) return 0;
    Stream opened;
    opened.source = source.get();
    // The length is read once, before the source moves into the voice, so later length queries and
    // seeks need not ask a source the decode thread may be using.
    opened.lengthMs = source->lengthMs();
    opened.voice = std::make_unique<Voice>(std::move(source));
    const int handle = nextHandle_++;
    reportEndOf(*opened.voice, EndedStream, handle);
    streams_.emplace(handle, std::move(opened));
    return handle;
}

int Engine::FSOUND_Stream_GetLengthMs(int handle) {
    Stream* s = stream(handle);
    return s ? s->lengthMs : 0;
}

// Returns the channel used, or -1 for an unknown handle, a channel out of range, no free channel
// or a full mixer. The stream goes on from its current position, as nothing here seeks.
int Engine::FSOUND_Stream_PlayEx(int channel, int handle, int, bool startPaused) {
    Stream* s = stream(handle);
    if (!s) return -1;
    if (channel == FSOUND_FREE) {
        // Takes the lowest free channel: with entries 7, 0, 9 the stream goes to channel 1.
        auto free = std::find(channelStreams_.begin(), channelStreams_.end(), 0);
        if (free == channelStreams_.end()) return -1;
        channel = static_cast<int>(free - channelStreams_.begin());
    } else if (channel < 0 || channel >= maxChannels_) {
        return -1;
    }
    // A channel plays one stream; a stream plays on one channel.
    if (Stream* other = streamOnChannel(channel); other && other != s)
        FSOUND_Stream_Stop(channelStreams_[static_cast<std::size_t>(channel)]);
    // The old channel is given up before the new one is taken. A stream moving from channel 2 to 5
    // clears entry 2 here and fills entry 5 below, so its handle stands in one entry only.
    if (s->channel >= 0) channelStreams_[static_cast<std::size_t>(s->channel)] = 0;
    // Pause and volume are set before play(), so the first mixed frames already follow them.
    s->voice->paused = startPaused;
    s->voice->volume = 255;
    play(*s->voice);
    // When the mixer's slots are all taken, decoding is stopped again and the stream is left
    // without a channel; its old entry was already cleared above.
    if (!mixer_->attached(s->voice.get())) {
        s->voice->stopDecoding();
        s->channel = -1;
        return -1;
    }
    s->channel = channel;
    channelStreams_[static_cast<std::size_t>(channel)] = handle;
    return channel;
}

int Engine::FSOUND_Stream_GetTime(int handle) {
    Stream* s = stream(handle);
    return s ? frameToMs(mixer_->heard(*s->voice).frame) : 0;
}

bool Engine::FSOUND_Stream_SetTime(int handle, int milliseconds) {
    Stream* s = stream(handle);
    if (!s || milliseconds < 0) return false;
    // A target past the end is cut to the length: 200000 ms in a stream of 180000 ms seeks to
    // 180000.
    const int target = std::min(milliseconds, s->lengthMs);
    HeardPosition shown;
    shown.frame = msToFrame(target);
    s->voice->post([target](AudioSource& source) { static_cast<StreamSource&>(source).seek(target); }, true,
                   shown);
    return true;
}

bool Engine::FSOUND_Stream_Stop(int handle) {
    Stream* s = stream(handle);
    if (!s) return false;
    silence(*s->voice);
    if (s->channel >= 0) channelStreams_[static_cast<std::size_t>(s->channel)] = 0;
    s->channel = -1;
    // A stopped stream starts again from its beginning.
    s->voice->post([](AudioSource& source) { static_cast<StreamSource&>(source).seek(0); }, true, {});
    return true;
}

bool Engine::FSOUND_Stream_Close(int handle) {
    // Stopping first takes the voice out of the mixer and clears the channel's entry, so neither
    // refers to the stream once it is erased.
    if (!FSOUND_Stream_Stop(handle)) return false;
    streams_.erase(handle);
    return true;
}

bool Engine::FSOUND_SetVolume(int channel, int volume) {
    Stream* s = streamOnChannel(channel);
    if (!s) return false;
    // Lasts until the stream is next played, as FSOUND_Stream_PlayEx() sets the volume back to
    // 255.
    s->voice->volume = std::clamp(volume, 0, 255);
    return true;
}

bool Engine::FSOUND_SetPaused(int channel, bool paused) {
    Stream* s = streamOnChannel(channel);
    if (!s) return false;
    s->voice->paused = paused;
    return true;
}

bool Engine::FSOUND_StopSound(int channel) {
    Stream* s = streamOnChannel(channel);
    if (!s) return false;
    // The lookup above has already checked the range, so the channel can be used as an index.
    return FSOUND_Stream_Stop(channelStreams_[static_cast<std::size_t>(channel)]);
}

} // namespace velloria::sound
