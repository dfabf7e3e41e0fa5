// Turning the current playlist entry into sound: open, play, pause, stop, seek, and the repeat mode
// as far as it concerns the loaded song (module looping).
#pragma once

#include <QString>

class Player;

struct OpenSongOptions {
    bool fadeOld = false;     // fade the old song out first (only with Fading on; while playing,
                              // the open is then left to the next clock tick)
    bool startSilent = false; // start the new song at level 0
    bool crossfade = false;   // blend the old song into the new one
};

class SongControl {
public:
    explicit SongControl(Player& player) : p_(player) {}

    // Opens the current entry. True when the song started, or was selected while Playing is off.
    bool OpenSong(OpenSongOptions options = {});
    // Starts the current entry: restarts a loaded song from its beginning, or opens the entry (and
    // moves on to the next playable one when it cannot be opened).
    void PlaySong();
    // The play control: resumes a paused song, otherwise sets Playing and plays.
    void PlayControl();
    void TogglePause();
    // Stops the loaded song; `fade` fades it out when Fading is on, `forceFade` always.
    void StopSong(bool fade, bool forceFade);
    // Seeks to `position`: milliseconds for streams and CD tracks, an order for modules.
    void SeekTo(int position);
    // A click on the position bar at `x` pixels.
    void PositionBarClick(int x);
    // One sixteenth of the song (streams, CD tracks) or one order (modules) back (-1) or on (+1).
    void SeekStep(int direction);
    // Shows the repeat mode (menus, label) and applies the module looping rule.
    void ApplyRepeatMode();
    // The repeat label's caption for a repeat mode (0 single, 1 all, 2 random).
    static QString RepeatLabel(int mode);
    // A loaded module loops exactly while RepeatMode is single and nothing is queued.
    void ApplyModuleLooping();
    // Shows `text` in the mini display; with `onlyWhenHidden` only while the main window is
    // minimised or in the tray and AlwaysShowTitle is on.
    void ShowMiniDisplay(const QString& text, bool onlyWhenHidden);

    // The file name of an entry record's path (the part after the last "/").
    static QString EntryFileName(const QString& record);
    // The track number of a CD entry's path ("D:/Track07.cda" gives 7); 0 when it has none.
    static int CdTrackNumber(const QString& path);

private:
    bool OpenModule(bool startSilent, bool crossfade);
    bool OpenStream(bool startSilent, bool crossfade);
    bool OpenCdTrack(bool startSilent, bool crossfade);
    bool SelectWithoutPlaying(int kind);
    void SetSongTitles(const QString& name);
    // After a song started: blend the previous one out, or select the new song's row.
    void CrossfadeOrFollow(bool crossfade);
    void SetTitleLabel(const QString& text);

    Player& p_;
};
