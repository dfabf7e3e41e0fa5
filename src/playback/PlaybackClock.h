// The playback clock, run once a second: fires the one-shot timer, hides the volume bar, keeps the
// tray icon alive, opens a song whose change was deferred, ends songs past their skip limit,
// restarts playback by itself, reads the position of the current song and shows it, detects the
// end of each kind of song, starts crossfades ahead of the end, and runs the periodic autorefresh.
#pragma once

#include <QString>

class Player;

class PlaybackClock {
public:
    explicit PlaybackClock(Player& player) : p_(player) {}

    // One tick.
    void eTimerTime();
    // The extra tick run when the engine reports that a song has been played to its end: ends the
    // current song at once when that is the one reported and nothing holds the clock back (the
    // same conditions as the tick's end detection); anything else is left to the next tick.
    void SongEndReported(int kind, int id);

    // The title line for a position: " " + name, or " m:ss  -  " + name.
    static QString TimeText(int seconds, const QString& name);

    static constexpr int TrayRefreshSeconds = 300;
    static constexpr int IdleRestart = 6000; // hundredths idle before playback restarts by itself

private:
    bool DeferredSongChange();
    bool SkipLimitReached();
    enum class AutoPlayStep { Continue, SkipToEnd, EndTick };
    AutoPlayStep AutomaticPlayback();
    void WatchStream();
    void WatchModule();
    void WatchCdTrack();
    // Whether nothing stops the clock from ending the song: not paused, not busy, no work running.
    bool Quiet() const;
    void EndSong();
    void ShowPosition(int position);
    void SetBar(int position, int length);
    bool CrossfadeWindow(int position) const;

    Player& p_;
};
