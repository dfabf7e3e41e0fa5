// A player on fakes set up for playing: songs in the playlist whose lengths the recording library
// knows, the playback clock running on the fake clock, and helpers to read the levels set.
#pragma once

#include "support/PlayerFixture.h"

#include <string>
#include <vector>

class PlaybackFixture : public PlayerFixture {
protected:
    PlaybackFixture();

    // Appends a header, a stream, a module or a CD track; songs return their path.
    void AddHeader(const QString& name);
    QString AddStream(const QString& name, int lengthMs);
    QString AddModule(const QString& name, int orders);
    QString AddCdTrack(char drive, int track, int lengthMs);
    // Starts the one-second playback clock as the start-up does, and arms end detection.
    void StartClock();
    // Makes `entry` current and presses the play control.
    void PlayEntry(int entry);
    // Lets `seconds` of fake time pass.
    void RunSeconds(int seconds) { clock.Advance(seconds * 100); }

    // The last arguments of the recorded calls that start with `prefix` ("FSOUND_SetVolume(7,").
    std::vector<int> LastArgs(const std::string& prefix) const;
    // Times (hundredths) of the recorded calls that start with `prefix`.
    std::vector<int> TimesOf(const std::string& prefix) const;
    // Number of recorded calls that start with `prefix`.
    int Count(const std::string& prefix) const {
        return static_cast<int>(sound.CallsStartingWith(prefix).size());
    }
    // The current stream's channel, and the call prefix that sets its level.
    int Channel() { return p().play.StreamChannels[p().play.ChannelSlot]; }
    std::string LevelCall(int channel) const { return "FSOUND_SetVolume(" + std::to_string(channel) + ","; }

    static QString MusicPath(const QString& name) { return QStringLiteral("/music/") + name; }
};
