// An MPEG audio file (MP3, MP2) decoded with libmpg123 and converted to the mix rate where its own
// rate differs (libswresample, as for every decoder). It plays what the FFmpeg stream decoder plays
// for such files without loading FFmpeg's codec and format libraries and the many behind them. The
// encoder's delay and padding are taken off where a LAME or Xing header gives them; seeks are
// sample-accurate.
#pragma once

#include "../Resampler.h"
#include "StreamSource.h"

#include <memory>
#include <string>
#include <vector>

struct mpg123_handle_struct;

namespace velloria::sound {

class MpegStreamSource : public StreamSource {
public:
    // Null unless the file holds MPEG audio frames from its start (after any ID3v2 tag). With
    // exactLength the file is scanned when no header gives the number of samples.
    static std::unique_ptr<MpegStreamSource> open(const std::string& path, int mixRate, bool exactLength);
    ~MpegStreamSource() override;

    int lengthMs() const override { return lengthMs_; }
    void seek(int milliseconds) override;
    int render(float* out, int maxFrames, RenderInfo& info) override;

private:
    MpegStreamSource() = default;
    // Decodes the next piece into decoded_ (at the mix rate); false at the end of the file.
    bool decodeMore();
    // Sets the resampler up for the file's rate: none when it is the mix rate.
    bool followRate();
    // Moves the frames the resampler holds to decoded_; how many.
    int takeResampled();
    void dropHandedOut();

    mpg123_handle_struct* decoder_ = nullptr;
    std::unique_ptr<Resampler> resampler_; // null when the file's rate is the mix rate
    int sourceRate_ = 0;
    int mixRate_ = 0;
    int lengthMs_ = 0;
    std::int64_t position_ = 0;    // song position of the next frame handed out, in mix-rate frames
    std::vector<float> decoded_;   // interleaved stereo at the mix rate
    std::size_t decodedStart_ = 0; // frames of decoded_ already handed out
    bool finished_ = false;        // the decoder has given everything
};

} // namespace velloria::sound
