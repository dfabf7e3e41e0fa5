// What the timer dialog does, without its widgets: the mode chosen, the four time boxes, the
// shutdown check box and the clock it shows. While it is open the timer is off and the timer
// commands are ignored; closing it with a valid entry sets the timer again.
#pragma once

#include <QString>
#include <array>
#include <functional>

class Player;

class TimerDialog {
public:
    explicit TimerDialog(Player& player) : p_(player) {}
    ~TimerDialog() { Unload(); }
    TimerDialog(const TimerDialog&) = delete;
    TimerDialog& operator=(const TimerDialog&) = delete;

    // What the dialog shows. Box m - 1 holds the time of mode m (1..4) and is enabled only while
    // that mode is chosen.
    struct Fields {
        int mode = 0; // 0 off, 1..4 the timer modes
        std::array<QString, 4> times;
        bool shutdownEnabled = false; // modes 3 and 4
        bool shutdown = false;
        QString clock; // the time of day, "hh:mm:ss"
    };

    // Opens: takes over the running timer (switching it off meanwhile) and starts the dialog's clock.
    void Load();
    // Chooses another mode: the box of the one left gets its initial text back.
    void Select(int mode);
    // The dialog closes and sets the timer: false (and the message "Invalid time") when the chosen
    // mode's entry is no valid time; the dialog then stays open.
    bool Close();
    // Esc: the dialog goes and the timer that ran when it opened runs on, as it was.
    void Cancel();
    // The dialog goes without setting anything (the player's exit).
    void Unload();
    // The dialog's 1-second clock.
    void TimerClockProc();

    // Whether `text` is a valid entry for timer `mode` at minute of the day `now`: "hh:mm" with
    // hours 00..23; a delay of "00:00", or a time of day that is now, is refused.
    static bool ValidEntry(const QString& text, int mode, int now);
    static QString InitialTime(int mode);

    Fields fields;
    std::function<void()> OnClock; // the clock text changed

private:
    Player& p_;
    bool loaded_ = false;
    // The timer as it ran when the dialog opened.
    int openedMode_ = 0;
    int openedTarget_ = 0;
    bool openedShutdown_ = false;
};
