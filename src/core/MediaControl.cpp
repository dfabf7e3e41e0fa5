/*
 * Translates between the player's state and the desktop's media interface. Current builds a fresh
 * snapshot from the play state, tags, settings and switches, and the requests consult it or
 * Sounding before they act. Most requests become player commands; a seek goes straight to the song
 * control instead. Each look at the position is remembered, so that TakeSeek can tell a jump made
 * elsewhere from ordinary playing, and SeekToUs renews that memory to keep its own jumps from
 * being reported twice.
 */
#include "core/MediaControl.h"

#include "base/Clock.h"
#include "core/CommandTable.h"
#include "core/FileHandOff.h"
#include "core/Player.h"

#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>

bool MediaControl::Sounding() const {
    return p_.play.Playing && !p_.play.Paused;
}

MediaControl::State MediaControl::Current() const {
    const PlayState& play = p_.play;
    State s;
    // A paused song still has Playing set, so Paused counts only together with it.
    s.PlaybackStatus = play.Paused && play.Playing ? QStringLiteral("Paused")
                       : play.Playing              ? QStringLiteral("Playing")
                                                   : QStringLiteral("Stopped");
    if (play.SongKind != NoSong && !play.SongPath.isEmpty()) {
        // A new id for each entry the song comes from, so that clients see a change of song.
        s.TrackId = QStringLiteral("/org/velloria/Velloria/Track/%1").arg(p_.playlist.CurrentEntry);
        const SongTags& tags = p_.songInfo.Tags();
        s.Title = !tags.Title.isEmpty()      ? tags.Title
                  : play.SongTitle.isEmpty() ? play.SongName
                                             : play.SongTitle;
        s.Artist = tags.Artist;
        s.Album = tags.Album;
        s.TrackNumber = tags.Track;
        s.ArtUrl = p_.songInfo.CoverUrl();
        s.Url = play.SongKind == CdKind ? QString()
                                        : QUrl::fromLocalFile(play.SongPath).toString(QUrl::FullyEncoded);
        // Milliseconds become microseconds. The widening comes before the multiplication because
        // an hour, 3,600,000 ms, gives 3,600,000,000, too much for an int.
        if (play.SongKind != ModuleKind) s.LengthUs = qint64(std::max(play.SongLength, 0)) * 1000;
    } else {
        s.TrackId = QLatin1String(NoTrack);
    }
    s.CanSeek =
        play.Playing && (play.SongKind == StreamKind || play.SongKind == CdKind) && play.SongLength > 0;
    s.LoopStatus = p_.settings.RepeatMode == 0 ? QStringLiteral("Track") : QStringLiteral("Playlist");
    s.Shuffle = p_.settings.RepeatMode == 2;
    s.Volume = std::clamp(p_.settings.Volume, 0, 255) / 255.0;
    s.CanQuit = !p_.switches.Has("/NOQUIT") && !p_.switches.Has("/SHELL") && p_.switches.MessageMode != 1;
    return s;
}

qint64 MediaControl::PositionUs() const {
    const PlayState& play = p_.play;
    if (play.SongKind == NoSong || play.SongKind == ModuleKind) return 0;
    return qint64(std::max(play.SongPosition, 0)) * 1000;
}

void MediaControl::Play() {
    if (!Sounding()) p_.commands.DoCommand(Command::Play, 0);
}

void MediaControl::Pause() {
    if (Sounding()) p_.commands.DoCommand(Command::Pause, 0);
}

void MediaControl::PlayPause() {
    p_.commands.DoCommand(Sounding() ? Command::Pause : Command::Play, 0);
}

void MediaControl::Stop() {
    // Tests Playing and not Sounding, so that a paused song can be stopped too.
    if (p_.play.Playing) p_.commands.DoCommand(Command::Stop, 0);
}

void MediaControl::Next() {
    p_.commands.DoCommand(Command::Next, 0);
}

void MediaControl::Previous() {
    p_.commands.DoCommand(Command::Previous, 0);
}

void MediaControl::Raise() {
    p_.commands.DoCommand(Command::BringForward, 0);
}

void MediaControl::Quit() {
    // Checked again at the moment of the request, since a client may ask without looking at
    // CanQuit.
    if (Current().CanQuit) p_.exit.Quit();
}

void MediaControl::SetVolume(double volume) {
    // Clamping leaves NaN as it is, and converting NaN to an int is undefined.
    if (std::isnan(volume)) return;
    // Values outside the range are pulled in first: 1.7 gives 255, 0.2 gives 51.
    const int level = static_cast<int>(std::nearbyint(std::clamp(volume, 0.0, 1.0) * 255));
    p_.commands.SetVolumeCommand(level);
}

FilesAnswer MediaControl::OpenFiles(const QStringList& uris) {
    return TakeHandedFiles(p_, uris);
}

qint64 MediaControl::SeekToUs(qint64 positionUs) {
    const State now = Current();
    if (!now.CanSeek) return -1;
    PlayState& play = p_.play;
    const qint64 lengthUs = qint64(play.SongLength) * 1000;
    // The exact end counts as past it. The -1 tells the caller that no position was set, as
    // another song was asked for.
    if (positionUs >= lengthUs) {
        Next();
        return -1;
    }
    // Cuts to whole milliseconds, so 2,500,999 becomes 2500 ms and the answer is 2,500,000. The
    // cast fits because the position is below a length that was itself an int.
    const int ms = static_cast<int>(std::max<qint64>(positionUs, 0) / 1000);
    p_.songControl.SeekTo(ms);
    play.SongPosition = ms; // shown at once, before the clock's next look at the engine
    // Must follow the new SongPosition, as it records what PositionUs returns now.
    LookAtPosition(now.TrackId);
    return qint64(ms) * 1000;
}

void MediaControl::LookAtPosition(const QString& trackId) {
    lookedTrack_ = trackId;
    lookedPositionUs_ = PositionUs();
    lookedAt_ = p_.clock.Hundredths();
    lookedSounding_ = Sounding();
}

std::optional<qint64> MediaControl::TakeSeek(const State& now) {
    const qint64 position = PositionUs();
    std::optional<qint64> seek;
    // A different track is a change of song and not a seek, and the initial -1 means there is
    // nothing to compare with yet.
    if (now.CanSeek && now.TrackId == lookedTrack_ && lookedPositionUs_ >= 0) {
        // The position the clock shows moves a second at a time: a move of more than that beyond
        // the time that passed is a seek.
        const qint64 played =
            lookedSounding_ ? qint64(Clock::Since(lookedAt_, p_.clock.Hundredths())) * 10000 : 0;
        // Last seen playing at 10 s and looked at 200 hundredths later, the song is expected at 12
        // s. Finding 13 s passes as clock steps; finding 30 s is a seek. When it was paused, no
        // time is added.
        if (std::llabs(position - (lookedPositionUs_ + played)) > 1500000) seek = position;
    }
    // Done whether or not a seek was found, so that each jump is reported once and the next
    // comparison starts here.
    LookAtPosition(now.TrackId);
    return seek;
}

qint64 MediaControl::SeekBy(qint64 offsetUs) {
    return SeekToUs(PositionUs() + offsetUs);
}

qint64 MediaControl::SetPosition(const QString& trackId, qint64 positionUs) {
    const State now = Current();
    // A late request for the previous song fails on the id. A position equal to the length passes
    // and then leads to the next song.
    if (trackId != now.TrackId || positionUs < 0 || positionUs > now.LengthUs) return -1;
    return SeekToUs(positionUs);
}

void MediaControl::SetLoopStatus(const QString& status) {
    if (status == QLatin1String("Track")) {
        p_.commands.DoCommand(Command::RepeatSingle, 0);
    } else if (status == QLatin1String("Playlist") || status == QLatin1String("None")) {
        if (p_.settings.RepeatMode == 0) p_.commands.DoCommand(Command::RepeatAll, 0);
    }
}

void MediaControl::SetShuffle(bool on) {
    if (on && p_.settings.RepeatMode != 2) p_.commands.DoCommand(Command::RepeatRandom, 0);
    // Switching off acts only on random, so repeat single is left alone.
    if (!on && p_.settings.RepeatMode == 2) p_.commands.DoCommand(Command::RepeatAll, 0);
}
