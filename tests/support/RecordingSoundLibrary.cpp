/*
 * Turns library calls into text and plays songs as plain position counters, so a test can check
 * both what was asked for and what would be sounding. A call is recorded first; many then look in
 * Results for the test's answer and otherwise reply from the maps of streams, channels, modules
 * and drives. Opening or loading fills a map, the play calls start an entry, and Advance moves
 * positions and reports songs that reach their end. A stream and its channel are separate entries
 * that refer to each other by handle, and both must agree before the stream counts as playing.
 */
#include "support/RecordingSoundLibrary.h"

#include <algorithm>
#include <sstream>

namespace {
// The comma fold writes the arguments from left to right, so Format("FSOUND_CD_Play", 'D', 3)
// gives "FSOUND_CD_Play(D,3)". Booleans come out as 1 or 0, and expected texts in tests must use
// that form.
template <typename... A> std::string Format(const char* name, A... args) {
    std::ostringstream s;
    s << name << '(';
    // Empty before the first argument, a comma afterwards. A call without arguments expands the
    // fold to nothing and leaves this unused.
    [[maybe_unused]] const char* sep = "";
    ((s << sep << args, sep = ","), ...);
    s << ')';
    return s.str();
}
// A null pointer is written without quotes, which keeps it apart from a path that is really called
// "null".
std::string Arg(const char* text) {
    return text ? std::string("\"") + text + "\"" : "null";
}
// An exact match for char, so it is chosen over the template below; a drive letter appears bare,
// without the quotes that text gets.
std::string Arg(char drive) {
    return std::string(1, drive);
}
// Numbers and booleans pass through unchanged and are formatted by the stream.
template <typename T> T Arg(T v) {
    return v;
}
} // namespace

void RecordingSoundLibrary::Record(std::string call) {
    // Leaves before both lists, so neither grows while recording is off.
    if (!Recording) return;
    Calls.push_back(std::move(call));
    // The two lists match index by index only if Now was set for every call recorded since the
    // last Clear.
    if (Now) CallTimes.push_back(Now());
}

// Returns a pointer so that an answer of 0 set by the test differs from no answer at all, which is
// null.
const int* RecordingSoundLibrary::Answer(const char* name) const {
    auto it = Results.find(name);
    return it == Results.end() ? nullptr : &it->second;
}

// A match counts only at position 0, and the result keeps call order. The prefix
// "FSOUND_CD_GetTrack" also finds FSOUND_CD_GetTrackTime; adding the opening bracket limits it to
// one function.
std::vector<std::string> RecordingSoundLibrary::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& call : Calls)
        if (call.rfind(prefix, 0) == 0) out.push_back(call);
    return out;
}

// --- playing ---------------------------------------------------------------------------------------

void RecordingSoundLibrary::Advance(int ms) {
    // Streams are reached through their channels, because the paused and stopped flags belong to
    // the channel.
    for (auto& [handle, channel] : channels_) {
        if (channel.paused || channel.stopped) continue;
        auto s = streams_.find(channel.stream);
        // Skips channels whose stream was closed, stopped or started again on a newer channel.
        // Without the handle check, a stream played twice would move twice as fast.
        if (s == streams_.end() || s->second.channel != handle) continue;
        // The old position makes the end count once: with length 1000, a step of 200 from 900
        // stops at 1000 and reports, and the next step starts at 1000 and stays silent. A stream
        // of length 0 never reports.
        const int before = s->second.position;
        s->second.position = std::min(s->second.position + ms, s->second.length);
        if (before < s->second.length && s->second.position == s->second.length)
            ReportEnd(velloria::EndedStream, channel.stream);
    }
    for (auto& [handle, m] : modules_) {
        if (!m.playing || m.paused) continue;
        // The length follows from the order count: 3 orders of 10000 ms last 30000 ms.
        const int total = m.orders * OrderMs;
        m.position += ms;
        if (m.position < total) continue;
        // The time past the end carries over: 31500 of 30000 continues at 1500. A module without
        // orders ends even when looping, since the remainder by 0 is undefined.
        if (m.looping && total > 0) {
            m.position %= total;
        } else {
            // Held at the end rather than past it; clearing playing also keeps later steps from
            // reporting again.
            m.position = total;
            m.playing = false;
            m.finished = true;
            ReportEnd(velloria::EndedModule, handle);
        }
    }
    for (auto& [letter, d] : drives_) {
        if (!d.playing || d.paused) continue;
        // A track of length 0 ends on the first step, because position and length are already
        // equal. That differs from a stream of length 0, which reports nothing.
        d.position = std::min(d.position + ms, d.length);
        if (d.position == d.length) { // play once: stops at the end of the track
            d.playing = false;
            // Going through unsigned char keeps the id from turning negative where char is signed;
            // drive D is reported as 68.
            ReportEnd(velloria::EndedCdTrack, static_cast<unsigned char>(letter));
        }
    }
}

// Needs both the test's switch and a registered report. For a stream the id is the stream handle,
// not the channel.
void RecordingSoundLibrary::ReportEnd(int kind, int id) {
    if (ReportsEnds && endReport_) endReport_(endContext_, kind, id);
}

// An unknown channel and one whose volume was never set both give -1.
int RecordingSoundLibrary::ChannelLevel(int channel) const {
    auto it = channels_.find(channel);
    return it == channels_.end() ? -1 : it->second.level;
}

int RecordingSoundLibrary::ModuleLevel(int song) const {
    auto it = modules_.find(song);
    return it == modules_.end() ? -1 : it->second.level;
}

// A drive gets its entry from its first play or volume call; before that the level is -1.
int RecordingSoundLibrary::CdLevel(char drive) const {
    auto it = drives_.find(drive);
    return it == drives_.end() ? -1 : it->second.level;
}

// The stream must still point back to this channel, so closing, stopping or replaying it ends the
// old channel's claim. Position is not looked at: a stream resting at its end still counts as
// playing.
bool RecordingSoundLibrary::ChannelPlaying(int channel) const {
    auto it = channels_.find(channel);
    if (it == channels_.end() || it->second.paused || it->second.stopped) return false;
    auto s = streams_.find(it->second.stream);
    return s != streams_.end() && s->second.channel == channel;
}

// Pausing leaves playing set, so both flags have to be checked.
bool RecordingSoundLibrary::ModulePlaying(int song) const {
    auto it = modules_.find(song);
    return it != modules_.end() && it->second.playing && !it->second.paused;
}

bool RecordingSoundLibrary::CdPlaying(char drive) const {
    auto it = drives_.find(drive);
    return it != drives_.end() && it->second.playing && !it->second.paused;
}

// --- set-up ----------------------------------------------------------------------------------------

float RecordingSoundLibrary::FSOUND_GetVersion() {
    Record(Format("FSOUND_GetVersion"));
    return Version;
}

bool RecordingSoundLibrary::FSOUND_SetOutput(int outputType) {
    Record(Format("FSOUND_SetOutput", Arg(outputType)));
    // The flag calls share this pattern: no entry in Results means success, and an entry of 0
    // makes the call report failure. The output type itself is kept only in the recorded text.
    const int* a = Answer("FSOUND_SetOutput");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_SetHWND(std::uintptr_t window) {
    Record(Format("FSOUND_SetHWND", Arg(window)));
    const int* a = Answer("FSOUND_SetHWND");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_SetDriver(int driver) {
    Record(Format("FSOUND_SetDriver", Arg(driver)));
    const int* a = Answer("FSOUND_SetDriver");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_SetBufferSize(int milliseconds) {
    Record(Format("FSOUND_SetBufferSize", Arg(milliseconds)));
    const int* a = Answer("FSOUND_SetBufferSize");
    return !a || *a != 0;
}

// Init changes no song state, and opening a song does not check that it was called.
bool RecordingSoundLibrary::FSOUND_Init(int mixRate, int maxChannels, int flags) {
    Record(Format("FSOUND_Init", Arg(mixRate), Arg(maxChannels), Arg(flags)));
    const int* a = Answer("FSOUND_Init");
    return !a || *a != 0;
}

// The handle counter is not reset, so a handle from before the close never names a song opened
// later.
void RecordingSoundLibrary::FSOUND_Close() {
    Record(Format("FSOUND_Close"));
    // Closing the engine ends everything it played.
    streams_.clear();
    channels_.clear();
    modules_.clear();
    drives_.clear();
}

// Comes from DriverNames alone; an entry in Results has no effect here.
int RecordingSoundLibrary::FSOUND_GetNumDrivers() {
    Record(Format("FSOUND_GetNumDrivers"));
    return static_cast<int>(DriverNames.size());
}

const char* RecordingSoundLibrary::FSOUND_GetDriverName(int driver) {
    Record(Format("FSOUND_GetDriverName", Arg(driver)));
    // An index out of range and a driver with an empty name both give null, which lets a test
    // present a driver without a name.
    return driver >= 0 && driver < static_cast<int>(DriverNames.size()) && !DriverNames[driver].empty()
               ? DriverNames[driver].c_str()
               : nullptr;
}

int RecordingSoundLibrary::FSOUND_GetOutput() {
    Record(Format("FSOUND_GetOutput"));
    const int* a = Answer("FSOUND_GetOutput");
    return a ? *a : velloria::OutputPulseAudio; // a device, unless a test says otherwise
}

// --- streams -----------------------------------------------------------------------------------------

int RecordingSoundLibrary::FSOUND_Stream_OpenFile(const char* path, unsigned mode, int length) {
    Record(Format("FSOUND_Stream_OpenFile", Arg(path), Arg(mode), Arg(length)));
    // An answer from the test returns before a stream is stored, so later calls with that handle
    // find no entry and use their defaults.
    if (const int* a = Answer("FSOUND_Stream_OpenFile")) return *a;
    // Building a std::string from a null pointer is undefined, so null is looked up as an empty
    // path.
    const std::string p = path ? path : "";
    if (Unopenable.count(p)) return 0;
    const int handle = ++nextHandle_;
    auto l = StreamLengths.find(p);
    // Starts at position 0 with channel 0, which means not playing, as real handles begin at 1.
    streams_[handle] = Stream{l != StreamLengths.end() ? l->second : DefaultStreamLength, 0, 0};
    return handle;
}

int RecordingSoundLibrary::FSOUND_Stream_GetLengthMs(int stream) {
    Record(Format("FSOUND_Stream_GetLengthMs", Arg(stream)));
    if (const int* a = Answer("FSOUND_Stream_GetLengthMs")) return *a;
    auto it = streams_.find(stream);
    return it == streams_.end() ? 0 : it->second.length;
}

// The requested channel and dsp are only recorded. The position is kept, so a time set before
// playing still holds, unlike FMUSIC_PlaySong, which starts from 0.
int RecordingSoundLibrary::FSOUND_Stream_PlayEx(int channel, int stream, int dsp, bool startPaused) {
    Record(Format("FSOUND_Stream_PlayEx", Arg(channel), Arg(stream), Arg(dsp), Arg(startPaused)));
    if (const int* a = Answer("FSOUND_Stream_PlayEx")) return *a;
    // An unknown stream still gets a channel number back, but no channel is stored for it.
    const int handle = ++nextHandle_;
    auto it = streams_.find(stream);
    if (it != streams_.end()) {
        it->second.channel = handle;
        channels_[handle] = Channel{stream, startPaused, false, -1};
    }
    return handle;
}

int RecordingSoundLibrary::FSOUND_Stream_GetTime(int stream) {
    Record(Format("FSOUND_Stream_GetTime", Arg(stream)));
    if (const int* a = Answer("FSOUND_Stream_GetTime")) return *a;
    auto it = streams_.find(stream);
    return it == streams_.end() ? 0 : it->second.position;
}

bool RecordingSoundLibrary::FSOUND_Stream_SetTime(int stream, int milliseconds) {
    Record(Format("FSOUND_Stream_SetTime", Arg(stream), Arg(milliseconds)));
    auto it = streams_.find(stream);
    // Limited to the stream: with length 5000, 7000 becomes 5000 and -100 becomes 0. The move
    // happens even if the test makes the call answer false. Seeking to the end does not report it.
    if (it != streams_.end()) it->second.position = std::clamp(milliseconds, 0, it->second.length);
    const int* a = Answer("FSOUND_Stream_SetTime");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_Stream_Stop(int stream) {
    Record(Format("FSOUND_Stream_Stop", Arg(stream)));
    auto it = streams_.find(stream);
    if (it != streams_.end()) {
        // A stopped stream starts again from its beginning.
        it->second.position = 0;
        // Cuts the link that Advance and ChannelPlaying check. The channel entry stays, so its
        // last level can still be read.
        it->second.channel = 0;
    }
    const int* a = Answer("FSOUND_Stream_Stop");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_Stream_Close(int stream) {
    Record(Format("FSOUND_Stream_Close", Arg(stream)));
    // Only the stream goes; its channel entry remains but no longer finds a stream to move.
    streams_.erase(stream);
    const int* a = Answer("FSOUND_Stream_Close");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_SetVolume(int channel, int volume) {
    Record(Format("FSOUND_SetVolume", Arg(channel), Arg(volume)));
    auto it = channels_.find(channel);
    // Stored as passed, without limits, so a check sees exactly the value that was sent.
    if (it != channels_.end()) it->second.level = volume;
    const int* a = Answer("FSOUND_SetVolume");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_SetPaused(int channel, bool paused) {
    Record(Format("FSOUND_SetPaused", Arg(channel), Arg(paused)));
    auto it = channels_.find(channel);
    if (it != channels_.end()) it->second.paused = paused;
    const int* a = Answer("FSOUND_SetPaused");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_StopSound(int channel) {
    Record(Format("FSOUND_StopSound", Arg(channel)));
    auto it = channels_.find(channel);
    // No call clears this flag; playing the stream again creates a new channel instead. The stream
    // keeps its position.
    if (it != channels_.end()) it->second.stopped = true;
    const int* a = Answer("FSOUND_StopSound");
    return !a || *a != 0;
}

// --- modules -----------------------------------------------------------------------------------------

int RecordingSoundLibrary::FMUSIC_LoadSong(const char* path) {
    Record(Format("FMUSIC_LoadSong", Arg(path)));
    if (const int* a = Answer("FMUSIC_LoadSong")) return *a;
    const std::string p = path ? path : "";
    if (Unopenable.count(p)) return 0;
    const int handle = ++nextHandle_;
    auto o = ModuleOrders.find(p);
    // Creates the entry with the remaining fields at their defaults: not playing, at position 0,
    // level never set.
    modules_[handle].orders = o != ModuleOrders.end() ? o->second : DefaultModuleOrders;
    return handle;
}

bool RecordingSoundLibrary::FMUSIC_FreeSong(int song) {
    Record(Format("FMUSIC_FreeSong", Arg(song)));
    modules_.erase(song);
    const int* a = Answer("FMUSIC_FreeSong");
    return !a || *a != 0;
}

int RecordingSoundLibrary::FMUSIC_GetNumOrders(int song) {
    Record(Format("FMUSIC_GetNumOrders", Arg(song)));
    if (const int* a = Answer("FMUSIC_GetNumOrders")) return *a;
    auto it = modules_.find(song);
    return it == modules_.end() ? 0 : it->second.orders;
}

int RecordingSoundLibrary::FMUSIC_GetOrder(int song) {
    Record(Format("FMUSIC_GetOrder", Arg(song)));
    if (const int* a = Answer("FMUSIC_GetOrder")) return *a;
    auto it = modules_.find(song);
    if (it == modules_.end() || it->second.orders == 0) return 0;
    // At the end the division gives one order too many: 30000 / 10000 is 3, but the last of 3
    // orders is 2.
    return std::min(it->second.position / OrderMs, it->second.orders - 1);
}

bool RecordingSoundLibrary::FMUSIC_SetOrder(int song, int order) {
    Record(Format("FMUSIC_SetOrder", Arg(song), Arg(order)));
    auto it = modules_.find(song);
    // An order out of range leaves the position alone, yet the call still answers true by default.
    // Order 2 at 10000 ms each moves to 20000.
    if (it != modules_.end() && order >= 0 && order < it->second.orders)
        it->second.position = order * OrderMs;
    const int* a = Answer("FMUSIC_SetOrder");
    return !a || *a != 0;
}

// Rewinds to the start, so FMUSIC_SetOrder must come after this call to have an effect. The paused
// flag is kept: a module paused earlier stays still until it is unpaused.
bool RecordingSoundLibrary::FMUSIC_PlaySong(int song) {
    Record(Format("FMUSIC_PlaySong", Arg(song)));
    auto it = modules_.find(song);
    if (it != modules_.end()) {
        it->second.playing = true;
        it->second.finished = false;
        it->second.position = 0;
    }
    const int* a = Answer("FMUSIC_PlaySong");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FMUSIC_StopSong(int song) {
    Record(Format("FMUSIC_StopSong", Arg(song)));
    auto it = modules_.find(song);
    // Keeps the position and does not set finished, which marks only an end reached by playing.
    if (it != modules_.end()) it->second.playing = false;
    const int* a = Answer("FMUSIC_StopSong");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FMUSIC_SetPaused(int song, bool paused) {
    Record(Format("FMUSIC_SetPaused", Arg(song), Arg(paused)));
    auto it = modules_.find(song);
    if (it != modules_.end()) it->second.paused = paused;
    const int* a = Answer("FMUSIC_SetPaused");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FMUSIC_SetLooping(int song, bool looping) {
    Record(Format("FMUSIC_SetLooping", Arg(song), Arg(looping)));
    auto it = modules_.find(song);
    // Read only when the position reaches the end, so it can be changed while the module plays.
    if (it != modules_.end()) it->second.looping = looping;
    const int* a = Answer("FMUSIC_SetLooping");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FMUSIC_SetMasterVolume(int song, int volume) {
    Record(Format("FMUSIC_SetMasterVolume", Arg(song), Arg(volume)));
    auto it = modules_.find(song);
    if (it != modules_.end()) it->second.level = volume;
    const int* a = Answer("FMUSIC_SetMasterVolume");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FMUSIC_IsFinished(int song) {
    Record(Format("FMUSIC_IsFinished", Arg(song)));
    if (const int* a = Answer("FMUSIC_IsFinished")) return *a != 0;
    auto it = modules_.find(song);
    // An unknown or freed module counts as finished.
    return it == modules_.end() || it->second.finished;
}

int RecordingSoundLibrary::FMUSIC_GetTime(int song) {
    Record(Format("FMUSIC_GetTime", Arg(song)));
    if (const int* a = Answer("FMUSIC_GetTime")) return *a;
    auto it = modules_.find(song);
    return it == modules_.end() ? 0 : it->second.position;
}

const char* RecordingSoundLibrary::FMUSIC_GetName(int song) {
    Record(Format("FMUSIC_GetName", Arg(song)));
    // All modules share this one name, and an empty one is answered as null.
    return SongName.empty() ? nullptr : SongName.c_str();
}

// --- CD ------------------------------------------------------------------------------------------------

bool RecordingSoundLibrary::FSOUND_CD_Play(char drive, int track) {
    Record(Format("FSOUND_CD_Play", Arg(drive), Arg(track)));
    // Checked before the drive is touched, so a refused play leaves it with the track it had.
    // Other answers of the test let the play go on.
    if (const int* a = Answer("FSOUND_CD_Play"); a && *a == 0) return false;
    // Creates the drive if needed; DriveLetters is not consulted. The level is left alone, so a
    // volume set earlier survives a new track.
    Drive& d = drives_[drive];
    auto l = CdTrackLengths.find(track);
    d.track = track;
    d.length = l != CdTrackLengths.end() ? l->second : 0;
    d.position = 0;
    d.playing = true;
    // Playing a track lifts a pause, which FMUSIC_PlaySong does not do.
    d.paused = false;
    return true;
}

// The mode is only recorded; Advance plays a track once whatever was set here.
bool RecordingSoundLibrary::FSOUND_CD_SetPlayMode(char drive, int mode) {
    Record(Format("FSOUND_CD_SetPlayMode", Arg(drive), Arg(mode)));
    const int* a = Answer("FSOUND_CD_SetPlayMode");
    return !a || *a != 0;
}

int RecordingSoundLibrary::FSOUND_CD_GetNumTracks(char drive) {
    Record(Format("FSOUND_CD_GetNumTracks", Arg(drive)));
    if (const int* a = Answer("FSOUND_CD_GetNumTracks")) return *a;
    int tracks = 0;
    // Takes the highest track number, not the number of entries: tracks 1, 2 and 5 give 5.
    for (const auto& [track, length] : CdTrackLengths)
        tracks = std::max(tracks, track);
    return tracks;
}

int RecordingSoundLibrary::FSOUND_CD_GetTrackLength(char drive, int track) {
    Record(Format("FSOUND_CD_GetTrackLength", Arg(drive), Arg(track)));
    if (const int* a = Answer("FSOUND_CD_GetTrackLength")) return *a;
    auto l = CdTrackLengths.find(track);
    return l != CdTrackLengths.end() ? l->second : 0;
}

int RecordingSoundLibrary::FSOUND_CD_GetTrackTime(char drive) {
    Record(Format("FSOUND_CD_GetTrackTime", Arg(drive)));
    if (const int* a = Answer("FSOUND_CD_GetTrackTime")) return *a;
    auto it = drives_.find(drive);
    return it == drives_.end() ? 0 : it->second.position;
}

bool RecordingSoundLibrary::FSOUND_CD_SetTrackTime(char drive, int milliseconds) {
    Record(Format("FSOUND_CD_SetTrackTime", Arg(drive), Arg(milliseconds)));
    auto it = drives_.find(drive);
    // Uses the length of the track last played; on a drive that only had its volume set that is 0,
    // so the position stays 0.
    if (it != drives_.end()) it->second.position = std::clamp(milliseconds, 0, it->second.length);
    const int* a = Answer("FSOUND_CD_SetTrackTime");
    return !a || *a != 0;
}

int RecordingSoundLibrary::FSOUND_CD_GetTrack(char drive) {
    Record(Format("FSOUND_CD_GetTrack", Arg(drive)));
    if (const int* a = Answer("FSOUND_CD_GetTrack")) return *a;
    auto it = drives_.find(drive);
    return it == drives_.end() ? 0 : it->second.track;
}

bool RecordingSoundLibrary::FSOUND_CD_Stop(char drive) {
    Record(Format("FSOUND_CD_Stop", Arg(drive)));
    auto it = drives_.find(drive);
    if (it != drives_.end()) {
        // Track and length are kept, so FSOUND_CD_GetTrack still names the track after a stop.
        it->second.playing = false;
        it->second.position = 0;
    }
    const int* a = Answer("FSOUND_CD_Stop");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_CD_SetPaused(char drive, bool paused) {
    Record(Format("FSOUND_CD_SetPaused", Arg(drive), Arg(paused)));
    auto it = drives_.find(drive);
    if (it != drives_.end()) it->second.paused = paused;
    const int* a = Answer("FSOUND_CD_SetPaused");
    return !a || *a != 0;
}

bool RecordingSoundLibrary::FSOUND_CD_SetVolume(char drive, int volume) {
    Record(Format("FSOUND_CD_SetVolume", Arg(drive), Arg(volume)));
    // Creates the drive when it is new, so a level set before the first play is kept. Channels and
    // modules ignore a volume for an unknown handle.
    drives_[drive].level = volume;
    const int* a = Answer("FSOUND_CD_SetVolume");
    return !a || *a != 0;
}

const char* RecordingSoundLibrary::CD_GetDriveLetters() {
    Record(Format("CD_GetDriveLetters"));
    return DriveLetters.c_str();
}

// --- spectrum and Linux additions ------------------------------------------------------------------

int RecordingSoundLibrary::FSOUND_DSP_GetFFTUnit() {
    Record(Format("FSOUND_DSP_GetFFTUnit"));
    const int* a = Answer("FSOUND_DSP_GetFFTUnit");
    // Each call takes a new number from the counter shared with streams, channels and modules,
    // which shifts the handles that follow.
    return a ? *a : ++nextHandle_;
}

bool RecordingSoundLibrary::FSOUND_DSP_SetActive(int unit, bool active) {
    Record(Format("FSOUND_DSP_SetActive", Arg(unit), Arg(active)));
    const int* a = Answer("FSOUND_DSP_SetActive");
    return !a || *a != 0;
}

const float* RecordingSoundLibrary::FSOUND_DSP_GetSpectrum() {
    Record(Format("FSOUND_DSP_GetSpectrum"));
    // Points at the test's own array, so values changed later are seen through a pointer fetched
    // earlier.
    return Spectrum;
}

void RecordingSoundLibrary::SetWavWriterPath(const char* path) {
    Record(Format("SetWavWriterPath", Arg(path)));
}

void RecordingSoundLibrary::UseManualClock() {
    Record(Format("UseManualClock"));
}

void RecordingSoundLibrary::AdvanceClock(int milliseconds) {
    // Moves no song; positions change over time through Advance only.
    Record(Format("AdvanceClock", Arg(milliseconds)));
}

void RecordingSoundLibrary::SetEndReport(EndReport report, void* context) {
    // Writes 1 or 0 for whether a report was given, because an address would differ between runs.
    // A null report turns reporting off.
    Record(Format("SetEndReport", Arg(report != nullptr)));
    endReport_ = report;
    endContext_ = context;
}
