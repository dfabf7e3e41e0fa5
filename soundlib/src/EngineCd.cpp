// Audio CD playback: one track at a time per drive, mixed like any channel.
#include "CdSource.h"
#include "Engine.h"

#include <algorithm>
#include <cctype>

namespace velloria::sound {

// The drive search runs once, on the first call, and its result is kept even when it finds
// nothing. The given letter is put in upper case before comparing, so 'd' finds drive 'D'. The
// result points into cdDrives_ and is null when no drive has that letter.
const CdDrive* Engine::cdDrive(char drive) {
    if (!cdDrivesFound_) {
        cdDrives_ = cd::findDrives();
        cdDrivesFound_ = true;
        cdLetters_.clear();
        for (const auto& d : cdDrives_)
            cdLetters_ += d.letter;
    }
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive)));
    for (const auto& d : cdDrives_)
        if (d.letter == letter) return &d;
    return nullptr;
}

const char* Engine::CD_GetDriveLetters() {
    // Called only for its side effect: the first lookup fills cdLetters_, so the letter asked for
    // here does not matter.
    cdDrive('D');
    return cdLetters_.c_str();
}

// Looked up by the drive's own letter rather than the caller's, so 'd' and 'D' share one playback.
Engine::CdPlayback* Engine::cdPlayback(char drive) {
    const CdDrive* d = cdDrive(drive);
    return d ? &cdPlaybacks_[d->letter] : nullptr;
}

// The voice is silenced before it is destroyed because the mixer holds plain pointers to voices.
// source points into what the voice owned, so it is cleared too; track, mode and volume stay for
// the next play.
void Engine::stopCd(CdPlayback& playback) {
    if (!playback.voice) return;
    silence(*playback.voice);
    playback.voice.reset();
    playback.source = nullptr;
}

bool Engine::FSOUND_CD_Play(char drive, int track) {
    const CdDrive* d = cdDrive(drive);
    CdPlayback* playback = cdPlayback(drive);
    if (!d || !playback || !ready()) return false;
    // The old track stops before the new one is checked, so a failed call leaves the drive silent.
    stopCd(*playback);
    const auto disc = cd::readDisc(d->device);
    const CdTrack* wanted = disc ? disc->track(track) : nullptr;
    if (!wanted || !wanted->audio) return false;
    const DecoderTable* cd = decoders(DecoderFamily::Cd);
    if (!cd || !cd->openCdTrack) return false;
    auto source = cd->openCdTrack(d->device, *disc, track, mixRate_);
    if (!source) return false;
    // The source is not in a voice yet, so the mode can be set directly here instead of through
    // post().
    source->setPlayMode(playback->mode);
    playback->source = source.get();
    playback->track = track;
    playback->paused = false;
    playback->voice = std::make_unique<Voice>(std::move(source));
    playback->voice->volume = playback->volume;
    reportEndOf(*playback->voice, EndedCdTrack, static_cast<unsigned char>(drive));
    play(*playback->voice);
    return mixer_->attached(playback->voice.get());
}

bool Engine::FSOUND_CD_SetPlayMode(char drive, int mode) {
    CdPlayback* playback = cdPlayback(drive);
    if (!playback || mode < CdSource::Continuous || mode > CdSource::Random) return false;
    playback->mode = mode;
    // The stored mode serves later tracks; a track already loaded gets the change through post(),
    // as its source is used by the decode thread.
    if (playback->voice)
        playback->voice->post(
            [mode](AudioSource& source) { static_cast<CdSource&>(source).setPlayMode(mode); }, false);
    return true;
}

int Engine::FSOUND_CD_GetNumTracks(char drive) {
    const CdDrive* d = cdDrive(drive);
    if (!d) return 0;
    const auto disc = cd::readDisc(d->device);
    // A disc without audio tracks counts as no audio CD.
    if (!disc || !disc->hasAudio()) return 0;
    // This is the number of the last entry, not a count of audio tracks.
    return disc->tracks.back().number;
}

int Engine::FSOUND_CD_GetTrackLength(char drive, int track) {
    const CdDrive* d = cdDrive(drive);
    if (!d) return 0;
    const auto disc = cd::readDisc(d->device);
    const CdTrack* t = disc ? disc->track(track) : nullptr;
    // At the audio CD rate of 75 sectors a second, 100 sectors give 100 * 1000 / 75 = 1333 ms,
    // rounded down.
    return t ? static_cast<int>(static_cast<std::int64_t>(t->sectors) * 1000 / cd::SectorsPerSecond) : 0;
}

int Engine::FSOUND_CD_GetTrackTime(char drive) {
    CdPlayback* playback = cdPlayback(drive);
    if (!playback || !playback->voice) return 0;
    return frameToMs(mixer_->heard(*playback->voice).frame);
}

bool Engine::FSOUND_CD_SetTrackTime(char drive, int milliseconds) {
    CdPlayback* playback = cdPlayback(drive);
    if (!playback || !playback->voice || milliseconds < 0) return false;
    // Starting from the heard position keeps its tag, the track number FSOUND_CD_GetTrack()
    // reports; only the time and the finished flag change.
    HeardPosition shown = mixer_->heard(*playback->voice);
    shown.frame = msToFrame(milliseconds);
    shown.finished = false;
    playback->voice->post(
        [milliseconds](AudioSource& source) { static_cast<CdSource&>(source).seek(milliseconds); }, true,
        shown);
    return true;
}

int Engine::FSOUND_CD_GetTrack(char drive) {
    CdPlayback* playback = cdPlayback(drive);
    if (!playback || !playback->voice) return playback ? playback->track : 0;
    const auto heard = mixer_->heard(*playback->voice);
    // The tag follows what is heard, which can differ from the track first asked for; without a
    // positive tag, that track is the answer.
    return heard.tag > 0 ? heard.tag : playback->track;
}

bool Engine::FSOUND_CD_Stop(char drive) {
    CdPlayback* playback = cdPlayback(drive);
    if (!playback) return false;
    stopCd(*playback);
    return true;
}

bool Engine::FSOUND_CD_SetPaused(char drive, bool paused) {
    CdPlayback* playback = cdPlayback(drive);
    if (!playback || !playback->voice) return false;
    playback->paused = paused;
    playback->voice->paused = paused;
    return true;
}

bool Engine::FSOUND_CD_SetVolume(char drive, int volume) {
    CdPlayback* playback = cdPlayback(drive);
    if (!playback) return false;
    // Kept even with no track loaded, so the next FSOUND_CD_Play() starts at this volume.
    playback->volume = std::clamp(volume, 0, 255);
    if (playback->voice) playback->voice->volume = playback->volume;
    return true;
}

} // namespace velloria::sound
