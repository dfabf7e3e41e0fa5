// Which entry plays next: the repeat modes, stepping over headers, the one-slot play-next queue,
// what happens when a song ends, the three ways of playing a chosen entry, entries that cannot be
// opened, and starting playback by itself.
#pragma once

class Player;

// What playing the focus row of the playlist does (PlaylistDoubleClick, play-item commands).
enum class ChosenPlay : int {
    Skip = 0,     // play it now
    EndSong = 1,  // end the current song, then play it
    PlayNext = 2, // queue it
};

struct StepOptions {
    bool noPlay = false;        // only find the entry, open nothing
    bool fadeOut = false;       // fade the old song out
    bool fromSelection = false; // step from the focus row instead of CurrentEntry
    bool crossfade = false;     // blend the old song into the new one
};

struct PlayNextOptions {
    bool forced = false; // overrides repeat-single
    bool crossfade = false;
    bool fadeOut = false;
};

class SongOrder {
public:
    explicit SongOrder(Player& player) : p_(player) {}

    // A random entry that is not a header (0 for an empty playlist); the current one may come again.
    int RandomEntry();
    // Moves CurrentEntry (or, `fromSelection`, a row from the focus row) in `direction` to the next
    // entry that is not a header, wrapping around, and opens it unless `noPlay`. Gives up after 3 s
    // of entries that fail to open and stops playback then (unless crossfading). Returns the row
    // found with `fromSelection`, else 0.
    int StepEntry(int direction, StepOptions options = {});
    // Plays the next song by the repeat mode and the queue; `forced` overrides repeat-single,
    // `direction` -1 goes back (and drops the queue).
    void PlayNext(int direction, PlayNextOptions options = {});
    // The current song has ended (`stillSounding` false), the clock ends it early to crossfade or
    // skip (`stillSounding` true), or the user ends it (`byUser`).
    void SongEnded(bool stillSounding, bool byUser);
    // An entry failed to open: removes it when its file is gone, or rescans its autorefresh tree.
    void CheckMissing(int index);
    // After entries were added: starts playback when AutoPlay wants it.
    void AutoStart();
    // Plays the focus row of the playlist the chosen way (menu items, or a double click / Enter).
    void PlayChosenEntry(ChosenPlay how, bool byDoubleClick);
    // A double click or Enter on a playlist row: the way PlaylistDoubleClick says.
    void PlaylistDoubleClick();

    // Empties the play-next queue when something is queued (the display shows it cleared).
    void ClearQueue();
    // Queues entry `index` to play next and shows it.
    void QueueEntry(int index);

    bool MovingBack = false;                  // the last step went backwards
    static constexpr int GiveUpTime = 300;    // hundredths without a song that opens
    static constexpr int MiniDiskPause = 300; // hundredths of silence between songs
    static constexpr int ClickGuard = 20;     // hundredths between two double clicks

private:
    bool RemovePlayedSong();
    // The entry's file can be read (a CD track: its disc has the track).
    bool SongFileExists(int index);

    Player& p_;
};
