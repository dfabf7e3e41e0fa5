// The player as the desktop's media-player interface (MPRIS) sees it: its state in that
// interface's terms, and its requests mapped onto the player's commands, so that they pass the same
// guards as commands from other programs.
#pragma once

#include "platform/FilesAnswer.h"

#include <QString>
#include <QStringList>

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
        qint64 LengthUs = 0;    // length in microseconds, 0 when unknown (modules)
        double Volume = 0;      // 0.0 .. 1.0
        bool CanQuit = false;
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
    // Opens the files that "file:" URIs name as a second start of the player with them does.
    FilesAnswer OpenFiles(const QStringList& uris);

    static constexpr const char* NoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

private:
    bool Sounding() const; // playing and not paused

    Player& p_;
};
