/*
 * Plays one audio track at a time: render reads sectors through paranoia, pushes them into the
 * resampler and pulls mix-rate frames until the block is full. When the sectors and the resampler
 * are both used up, followingTrack picks what comes next from the play mode. startTrack is the one
 * place that moves the read position, so open, seek and the change of track all go through it, and
 * it keeps nextSector_, position_, the resampler and ended_ in step.
 */
#include "ParanoiaCdSource.h"

#include <algorithm>
#include <cdio/cdio.h>
#include <cdio/paranoia/cdda.h>
#include <cdio/paranoia/paranoia.h>
#include <vector>

namespace velloria::sound {

std::unique_ptr<ParanoiaCdSource> ParanoiaCdSource::open(const std::string& device, const CdDisc& disc,
                                                         int track, int mixRate) {
    const CdTrack* wanted = disc.track(track);
    if (!wanted || !wanted->audio || wanted->sectors <= 0) return nullptr;
    std::unique_ptr<ParanoiaCdSource> source(new ParanoiaCdSource);
    source->disc_ = disc;
    source->mixRate_ = mixRate;
    source->cdio_ = cdio_open(device.c_str(), cd::isImage(device) ? DRIVER_BINCUE : DRIVER_DEVICE);
    // From here on an early return destroys the half-opened source; its destructor frees only the
    // handles that were set.
    if (!source->cdio_) return nullptr;
    source->drive_ = cdio_cddap_identify_cdio(source->cdio_, CDDA_MESSAGE_FORGETIT, nullptr);
    if (!source->drive_ || cdio_cddap_open(source->drive_) != 0) return nullptr;
    source->paranoia_ = cdio_paranoia_init(source->drive_);
    if (!source->paranoia_) return nullptr;
    // Full error correction, but without the flag that forbids giving up on a bad spot, so damage
    // cannot hold up reading for ever.
    cdio_paranoia_modeset(source->paranoia_, PARANOIA_MODE_FULL ^ PARANOIA_MODE_NEVERSKIP);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    source->resampler_ = std::make_unique<Resampler>(stereo, AV_SAMPLE_FMT_S16, 44100, mixRate);
    if (!source->resampler_->valid()) return nullptr;
    // The track is looked up in the source's own copy of the disc, because track_ keeps pointing
    // at it after the caller's disc may be gone.
    source->startTrack(*source->disc_.track(track), 0);
    return source;
}

ParanoiaCdSource::~ParanoiaCdSource() {
    if (paranoia_) cdio_paranoia_free(paranoia_);
    // Handles go in the reverse order of opening. This call leaves cdio_ open, so that the next
    // line destroys it exactly once.
    if (drive_) cdio_cddap_close_no_free_cdio(drive_);
    if (cdio_) cdio_destroy(cdio_);
}

void ParanoiaCdSource::startTrack(const CdTrack& track, int sectorOffset) {
    track_ = &track;
    // An offset past the end is held at the track's end, so the next render finds no sectors left
    // and moves on.
    nextSector_ = track.firstSector + std::clamp(sectorOffset, 0, track.sectors);
    position_ =
        static_cast<std::int64_t>(nextSector_ - track.firstSector) * cd::FramesPerSector * mixRate_ / 44100;
    cdio_paranoia_seek(paranoia_, nextSector_, SEEK_SET);
    resampler_->reset();
    ended_ = false;
}

void ParanoiaCdSource::seek(int milliseconds) {
    // Rounds down to a whole sector: at 75 sectors a second, 1990 ms gives sector 149. The product
    // is taken in 64 bits to keep long times from overflowing.
    startTrack(*track_, static_cast<int>(static_cast<std::int64_t>(std::max(milliseconds, 0)) *
                                         cd::SectorsPerSecond / 1000));
}

const CdTrack* ParanoiaCdSource::followingTrack() {
    std::vector<const CdTrack*> audio;
    for (const auto& t : disc_.tracks)
        if (t.audio) audio.push_back(&t);
    switch (mode_) {
    case Once:
        return nullptr;
    case Looped:
        return track_;
    case Random:
        // Both bounds are inclusive. The list holds at least the current track, since open refuses
        // tracks without audio, and the same track may be drawn again.
        return audio[std::uniform_int_distribution<std::size_t>(0, audio.size() - 1)(random_)];
    default:
        for (const auto* t : audio)
            if (t->number > track_->number) return t;
        return nullptr;
    }
}

int ParanoiaCdSource::render(float* out, int maxFrames, RenderInfo& info) {
    info.startFrame = position_;
    info.tag = track_->number;
    int produced = 0;
    while (produced < maxFrames && !ended_) {
        produced += resampler_->pull(out + 2 * produced, maxFrames - produced);
        if (produced == maxFrames) break;
        if (nextSector_ < track_->firstSector + track_->sectors) {
            const std::int16_t* sector = cdio_paranoia_read_limited(paranoia_, nullptr, 3);
            // Counted even when the read failed, so a bad sector is passed over and the loop moves
            // on.
            ++nextSector_;
            std::vector<std::int16_t> silence;
            if (!sector) {
                // An unreadable sector plays as silence rather than stopping the track.
                silence.assign(2 * cd::FramesPerSector, 0);
                sector = silence.data();
            }
            const auto* planes = reinterpret_cast<const std::uint8_t*>(sector);
            resampler_->push(&planes, cd::FramesPerSector);
            continue;
        }
        resampler_->flush();
        // What the flush released is pulled at the top of the loop first; the track is over only
        // when a flush leaves nothing queued.
        if (resampler_->queued() > 0) continue;
        // The track is over. A block never spans two tracks: the next one starts with the next call.
        if (produced > 0) break;
        if (const CdTrack* next = followingTrack()) {
            startTrack(*next, 0);
            info.startFrame = position_;
            info.tag = track_->number;
        } else {
            ended_ = true;
        }
    }
    if (ended_) info.end = true;
    position_ += produced;
    return produced;
}

} // namespace velloria::sound
