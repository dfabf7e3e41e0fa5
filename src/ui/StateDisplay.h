// The state display of the main window: caption, icon and strip highlights that mirror the play
// state, the play-next queue display, and the greying of the menu bar while the player is busy.
#pragma once

#include <QString>

class Player;

// What UpdateDisplay refreshes.
enum class DisplayUpdate {
    State = 0,         // caption, icon and strip highlights from the play state
    SongSwitching = 1, // a song change waits for the clock; shown like State
    QueueSet = 3,      // the play-next queue was set
    QueueCleared = 4,  // the play-next queue was cleared
};

class StateDisplay {
public:
    explicit StateDisplay(Player& player) : p_(player) {}

    void UpdateDisplay(DisplayUpdate what);
    void SetBusy(bool busy);
    // While the refreshing state is shown, the caption counts the songs a running scan found.
    void ShowScanProgress(int songs);
    // While the refreshing state is shown, the caption says how far a long operation got (at most
    // four times a second: a window manager redraws the title bar at every change).
    void ShowProgressCaption(const QString& text);

    // Display states shown in caption and icon.
    enum State : int {
        Stopped = 0,
        PlayingState = 1,
        PausedState = 2,
        QuittingState = 3,
        RefreshingState = 4,
        CrossfadingState = 5,
    };
    // The state the flags call for: quitting, then crossfading, then refreshing, then the play look.
    int WantedState() const;

    int ShownLook = 0;        // highlighted strip button: 0 none, 1 play, 2 pause
    int ShownState = 3;       // state last shown; 3 at first, so the first update sets caption and icon
    QString ShownCaption;     // caption last set
    int ProgressShownAt = -1; // time of day the last progress caption was set, hundredths

private:
    void ShowQueue();
    void ClearQueue();
    void ShowState();
    void ShowCaption(const QString& text);

    Player& p_;
};
