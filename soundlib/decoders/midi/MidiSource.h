// A MIDI song rendered by FluidSynth with a General MIDI soundfont, at the mix rate. The player
// counts modules in orders; a MIDI song's orders are slices of SliceSeconds each (the last one may
// be shorter), so the position bar, order steps and the early crossfade work on MIDI songs too.
#pragma once

#include "MidiFile.h"
#include "MusicSource.h"

#include <memory>
#include <string>
#include <vector>

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

namespace velloria::sound {

class MidiSource : public MusicSource {
public:
    static constexpr int SliceSeconds = 10;

    // The soundfont is VELLORIA_SOUNDFONT when set, else Debian's General MIDI soundfont.
    static std::unique_ptr<MidiSource> open(const std::vector<unsigned char>& data, int mixRate);
    ~MidiSource() override;

    int numOrders() const override { return numOrders_; }
    const std::string& name() const override { return midi_.name(); }
    void setOrder(int order) override;
    void setLooping(bool looping) override { looping_ = looping; }
    void restart() override { setOrder(0); }
    void seekToFrame(std::int64_t frame) override;
    int render(float* out, int maxFrames, RenderInfo& info) override;

private:
    explicit MidiSource(MidiFile midi) : midi_(std::move(midi)) {}
    bool startPlayer();
    void seekToTick(std::int64_t tick);
    bool songOver() const;

    MidiFile midi_;
    std::vector<unsigned char> data_;
    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    fluid_player_t* player_ = nullptr;
    int mixRate_ = 0;
    int numOrders_ = 1;
    bool looping_ = false;
    bool ended_ = false;
    std::int64_t position_ = 0;  // frames since the start of the song
    std::int64_t seekTick_ = -1; // a seek asked for and not yet done by the player
    std::vector<float> left_, right_;
};

} // namespace velloria::sound
