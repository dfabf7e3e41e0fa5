// A tracker module (MOD, S3M, XM, IT) rendered by libopenmpt at the mix rate. Not looping, it ends
// exactly at the song's end; looping, it never ends.
#pragma once

#include "MusicSource.h"

#include <memory>
#include <string>
#include <vector>

struct openmpt_module;

namespace velloria::sound {

class ModuleSource : public MusicSource {
public:
    // Null unless `data` is a module of one of the accepted kinds.
    static std::unique_ptr<ModuleSource> open(const std::vector<unsigned char>& data, int mixRate);
    ~ModuleSource() override;

    int numOrders() const override { return numOrders_; }
    const std::string& name() const override { return name_; }
    void setOrder(int order) override;
    void setLooping(bool looping) override;
    void restart() override { setOrder(0); }
    void seekToFrame(std::int64_t frame) override;
    int render(float* out, int maxFrames, RenderInfo& info) override;

private:
    ModuleSource() = default;

    openmpt_module* module_ = nullptr;
    int mixRate_ = 0;
    int numOrders_ = 0;
    std::string name_;
    std::int64_t position_ = 0; // frames since the start of the song
    bool ended_ = false;
};

} // namespace velloria::sound
