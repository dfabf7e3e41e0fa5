// The player as the desktop's media-player interface (MPRIS) sees it: its state in that
// interface's terms, and its requests mapped onto the player's commands, so that they pass the same
// guards as commands from other programs.
#pragma once

#include "platform/FilesAnswer.h"

#include <QString>
#include <QStringList>
#include <optional>

class Player;

class MediaControl {
public:
    explicit MediaControl(Player& player) : p_(player) {}

    // What is published. Compared as a whole to announce changes.
    struct State {
        QString PlaybackStatus; // "Playing", "Paused" or "Stopped"
        QString TrackId;        // an object path naming the current song
        QString Title;          // the tag's title, else the song's title in the playlist
        QString Artist;         // from the tag, "" when none was read
        QString Album;          // from the tag, "" when none was read
        int TrackNumber = 0;    // from the tag, 0 when unknown
        QString Url;            // file URL of the song ("" for none)
        QString ArtUrl;         // file URL of its cover ("" for none)
        qint64 LengthUs = 0;    // length in microseconds, 0 when unknown (modules)
        double Volume = 0;      // 0.0 .. 1.0
        bool CanQuit = false;
        bool CanSeek = false; // a stream or CD track is loaded (a module's position is an order)
        QString LoopStatus;   // "Track" for repeat single, "Playlist" for repeat all and random
        bool Shuffle = false; // repeat random
        bool operator==(const State&) const = default;
    };
    State Current() const;
    // Position of the current song in microseconds (0 for modules, whose position is an order).
    qint64 PositionUs() const;

    // The interface's requests.
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();
    void Raise();
    void Quit();
    // Volume 0.0 .. 1.0, under the same rules as the volume commands.
    void SetVolume(double volume);
    // Moves the current song's position by `offsetUs` (back when negative, to the start at the
    // most; past the end it goes on to the next song). The new position in microseconds, or -1 when
    // nothing seeks (no stream or CD track loaded, or the next song was asked for).
    qint64 SeekBy(qint64 offsetUs);
    // Sets the position of the song `trackId` names; ignored for another song or a position outside
    // it. The new position, or -1 when nothing moved.
    qint64 SetPosition(const QString& trackId, qint64 positionUs);
    // The repeat modes in the interface's terms: "Track" is repeat single, "Playlist" repeat all
    // (random stays random); "None" is taken as "Playlist", as the player always goes on. Shuffle
    // switches repeat random on, and off back to repeat all. Unknown values change nothing.
    void SetLoopStatus(const QString& status);
    void SetShuffle(bool on);
    // Opens the files that "file:" URIs name as a second start of the player with them does.
    FilesAnswer OpenFiles(const QStringList& uris);

    // The position when it moved other than by playing since the last look (the user sought in the
    // window or with the keys), once; nothing otherwise. Seeks asked for through the interface are
    // announced by their own answer and not again here.
    // `now` is Current(), as the caller has it.
    std::optional<qint64> TakeSeek(const State& now);

    static constexpr const char* NoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

private:
    bool Sounding() const; // playing and not paused
    qint64 SeekToUs(qint64 positionUs);
    // Remembers where the song is now, for TakeSeek's next look.
    void LookAtPosition(const QString& trackId);

    QString lookedTrack_;
    qint64 lookedPositionUs_ = -1;
    int lookedAt_ = 0; // hundredths of the player's clock
    bool lookedSounding_ = false;

    Player& p_;
};
