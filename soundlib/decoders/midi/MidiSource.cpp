/*
 * Turns a MIDI song into interleaved stereo floats by driving a FluidSynth player and synth. open
 * refuses songs of unusable length, then builds settings, synth, soundfont and player in that
 * order. Each seek goes through seekToTick, which leaves seekTick_ set until a rendered block
 * shows that the player has got there; songOver relies on this. render advances position_, and at
 * the end of the song either goes back to order 0 or sets ended_.
 */
#include "MidiSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fluidsynth.h>
#include <mutex>

namespace velloria::sound {
namespace {

constexpr const char* DefaultSoundfont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
// Longer songs are taken for broken files.
constexpr double MaxLengthMs = 24.0 * 3600 * 1000;

void silenceFluidSynth() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

} // namespace

std::unique_ptr<MidiSource> MidiSource::open(const std::vector<unsigned char>& data, int mixRate) {
    auto midi = MidiFile::parse(data);
    if (!midi) return nullptr;
    silenceFluidSynth();
    // From here on a null return frees whatever was built so far, as the destructor skips null
    // pointers.
    std::unique_ptr<MidiSource> source(new MidiSource(std::move(*midi)));
    source->data_ = data;
    source->mixRate_ = mixRate;
    const double lengthMs = source->midi_.lengthMs();
    // Written as a negation so that a NaN length is refused too.
    if (!(lengthMs > 0) || lengthMs > MaxLengthMs) return nullptr;
    // Rounded up so that a short last slice counts: 25 s gives ceil(2.5) = 3 orders.
    source->numOrders_ = std::max(1, static_cast<int>(std::ceil(lengthMs / (SliceSeconds * 1000.0))));
    source->settings_ = new_fluid_settings();
    if (!source->settings_) return nullptr;
    fluid_settings_setnum(source->settings_, "synth.sample-rate", mixRate);
    // Song time follows the samples rendered, not the clock, so blocks can be rendered ahead.
    fluid_settings_setstr(source->settings_, "player.timing-source", "sample");
    fluid_settings_setint(source->settings_, "synth.threadsafe-api", 0);
    fluid_settings_setint(source->settings_, "synth.cpu-cores", 1);
    source->synth_ = new_fluid_synth(source->settings_);
    if (!source->synth_) return nullptr;
    const char* soundfont = std::getenv("VELLORIA_SOUNDFONT");
    if (!soundfont || !*soundfont) soundfont = DefaultSoundfont;
    if (fluid_synth_sfload(source->synth_, soundfont, 1) == FLUID_FAILED) return nullptr;
    if (!source->startPlayer()) return nullptr;
    return source;
}

MidiSource::~MidiSource() {
    // The player uses the synth and the synth uses the settings, so they go in reverse order of
    // creation.
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
    }
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

bool MidiSource::startPlayer() {
    player_ = new_fluid_player(synth_);
    return player_ && fluid_player_add_mem(player_, data_.data(), data_.size()) == FLUID_OK &&
           fluid_player_play(player_) == FLUID_OK;
}

void MidiSource::setOrder(int order) {
    seekToTick(midi_.tickAt(std::clamp(order, 0, numOrders_ - 1) * SliceSeconds * 1000.0));
}

void MidiSource::seekToFrame(std::int64_t frame) {
    seekToTick(midi_.tickAt(static_cast<double>(frame) * 1000.0 / mixRate_));
    // seekToTick set the position from a whole tick; the exact frame asked for replaces it.
    position_ = frame;
}

void MidiSource::seekToTick(std::int64_t tick) {
    seekTick_ = tick;
    position_ = std::llround(midi_.msAt(seekTick_) * mixRate_ / 1000.0);
    ended_ = false;
    if (fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) {
        // The player stopped at the end of the song: start it again.
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
        fluid_synth_system_reset(synth_);
        startPlayer();
    }
    fluid_player_seek(player_, static_cast<int>(seekTick_));
}

bool MidiSource::songOver() const {
    // Until the seek is done the player may still report its old tick, which could pass for the
    // end.
    if (seekTick_ >= 0) return false;
    if (fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) return true;
    const int total = fluid_player_get_total_ticks(player_);
    const std::int64_t end =
        total > 0 ? std::min<std::int64_t>(total, midi_.totalTicks()) : midi_.totalTicks();
    return fluid_player_get_current_tick(player_) >= end;
}

int MidiSource::render(float* out, int maxFrames, RenderInfo& info) {
    info.startFrame = position_;
    // At 48000 Hz a slice is 480000 frames, so frame 1000000 gets tag 2. The cap keeps the tag a
    // valid order past the last slice.
    info.tag = std::min(numOrders_ - 1,
                        static_cast<int>(position_ / (static_cast<std::int64_t>(SliceSeconds) * mixRate_)));
    if (ended_) {
        info.end = true;
        return 0;
    }
    left_.resize(static_cast<std::size_t>(maxFrames));
    right_.resize(static_cast<std::size_t>(maxFrames));
    fluid_synth_write_float(synth_, maxFrames, left_.data(), 0, 1, right_.data(), 0, 1);
    // The player applies a seek with the first block it renders afterwards.
    if (seekTick_ >= 0 && fluid_player_get_current_tick(player_) >= seekTick_) seekTick_ = -1;
    for (int i = 0; i < maxFrames; ++i) {
        out[2 * i] = left_[static_cast<std::size_t>(i)];
        out[2 * i + 1] = right_[static_cast<std::size_t>(i)];
    }
    position_ += maxFrames;
    if (songOver()) {
        // info.startFrame was taken before this, so the block returned keeps its own position and
        // the next one starts from order 0.
        if (looping_) {
            setOrder(0);
        } else {
            ended_ = true;
            info.end = true;
        }
    }
    return maxFrames;
}

} // namespace velloria::sound
