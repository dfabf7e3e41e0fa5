/*
 * Plays tracker modules through libopenmpt as interleaved stereo float at the mix rate. Opening
 * parses the data, then rejects unwanted kinds and songs without orders or duration. Rendering
 * advances a frame counter that both seek methods set anew, and they also clear the end flag, so a
 * finished song can play again.
 */
#include "ModuleSource.h"

#include <cmath>
#include <libopenmpt/libopenmpt.h>
#include <set>

namespace velloria::sound {
namespace {

// Copies libopenmpt's string before freeing it; a null value becomes an empty string.
std::string metadata(openmpt_module* module, const char* key) {
    const char* value = openmpt_module_get_metadata(module, key);
    std::string text = value ? value : "";
    openmpt_free_string(value);
    return text;
}

} // namespace

std::unique_ptr<ModuleSource> ModuleSource::open(const std::vector<unsigned char>& data, int mixRate) {
    if (data.empty()) return nullptr;
    int error = 0;
    const char* message = nullptr;
    openmpt_module* module =
        openmpt_module_create_from_memory2(data.data(), data.size(), openmpt_log_func_silent, nullptr,
                                           openmpt_error_func_ignore, nullptr, &error, &message, nullptr);
    openmpt_free_string(message);
    if (!module) return nullptr;
    // From here the source owns the module, so the early returns below destroy it too.
    std::unique_ptr<ModuleSource> source(new ModuleSource);
    source->module_ = module;
    source->mixRate_ = mixRate;
    // libopenmpt reads many more formats; the player's module kinds are these.
    static const std::set<std::string> accepted{"mod", "s3m", "xm", "it", "mptm"};
    if (!accepted.count(metadata(module, "type"))) return nullptr;
    source->numOrders_ = openmpt_module_get_num_orders(module);
    // The negated comparison also turns away a NaN duration.
    if (source->numOrders_ <= 0 || !(openmpt_module_get_duration_seconds(module) > 0)) return nullptr;
    source->name_ = metadata(module, "title");
    // With "stop", reading past the end yields zero frames, which render takes as the end.
    openmpt_module_ctl_set_text(module, "play.at_end", "stop");
    source->setLooping(false);
    return source;
}

ModuleSource::~ModuleSource() {
    if (module_) openmpt_module_destroy(module_);
}

void ModuleSource::setOrder(int order) {
    openmpt_module_set_position_order_row(module_, order, 0);
    // Asks libopenmpt where the order starts: 12.5 s at 48000 Hz becomes frame 600000.
    position_ = std::llround(openmpt_module_get_position_seconds(module_) * mixRate_);
    ended_ = false;
}

void ModuleSource::seekToFrame(std::int64_t frame) {
    openmpt_module_set_position_seconds(module_, static_cast<double>(frame) / mixRate_);
    position_ = frame;
    ended_ = false;
}

void ModuleSource::setLooping(bool looping) {
    openmpt_module_set_repeat_count(module_, looping ? -1 : 0);
}

int ModuleSource::render(float* out, int maxFrames, RenderInfo& info) {
    info.startFrame = position_;
    // Read before rendering, so the tag is the order at the block's first frame.
    info.tag = openmpt_module_get_current_order(module_);
    if (ended_) {
        info.end = true;
        return 0;
    }
    int produced = 0;
    // libopenmpt may return fewer frames than asked; none means the song is over.
    while (produced < maxFrames) {
        // Two floats per frame: after 100 frames the next read lands at out + 200.
        const auto made = openmpt_module_read_interleaved_float_stereo(
            module_, mixRate_, static_cast<std::size_t>(maxFrames - produced), out + 2 * produced);
        if (made == 0) {
            ended_ = true;
            info.end = true;
            break;
        }
        produced += static_cast<int>(made);
    }
    position_ += produced;
    return produced;
}

} // namespace velloria::sound
