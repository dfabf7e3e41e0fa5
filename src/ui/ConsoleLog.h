// The console's log and command line without any window: a log of at most 256 lines (index 0 the
// newest) shown in as many rows as fit, scrolled by keys; the commands the console knows itself
// ("console", "console.close", "console.clear", ...); every other line goes to the host, whose
// reply is logged. kwConsoleA draws it.
#pragma once

#include <QString>
#include <algorithm>
#include <array>
#include <functional>

class ConsoleLog {
public:
    static constexpr int MaxLines = 256;
    static constexpr int MaxVisibleLines = 32;
    static constexpr int RowHeight = 11;   // pixels per log row
    static constexpr int InputHeight = 20; // pixels of the input box below the log
    static constexpr int MaxHeight = 372;  // pixels; a taller control is cut to this
    static const QString Banner;
    // AddLog's text that only redraws.
    static const QString RedrawMarker;

    // What the host is told.
    std::function<void()> CloseConsole;
    // A command line the console does not know: the first word as typed, the text after the first
    // blank, and the host's reply (empty on entry). A reply of the single character 0 means the
    // host has dealt with the line (the input stays); 1 means an unknown command.
    std::function<void(const QString& msg, const QString& param, QString& reply)> Message;

    ConsoleLog();

    // Logs `text`, one entry per line (a CR also breaks lines); RedrawMarker only redraws.
    void AddLog(const QString& text);
    // Empties the log and logs the banner; the input becomes the last command and is emptied.
    void ClearLog();
    void ClearLastCmd();
    // The control's height in pixels changed.
    void Resize(int heightPixels);
    // Enter in the input box.
    void Enter();
    // A key pressed in the input box (Qt::Key values); true when the console used it.
    bool Key(int key, bool shift);

    QString Input;   // the input box's text
    QString LastCmd; // the last command line entered, for recall

    int LineCount() const { return lineCount_; }
    int VisibleLines() const { return visibleLines_; }
    int ScrollOffset() const { return scrollOffset_; }
    // The label's rows, oldest first, separated by "\n".
    QString Shown() const;
    // The indicators: more lines above the view, more lines below it.
    bool MoreAbove() const { return moreAbove_; }
    bool MoreBelow() const { return moreBelow_; }

private:
    int MaxOffset() const { return std::max(lineCount_ - visibleLines_, 0); }
    void Redraw();

    std::array<QString, MaxLines> lines_;
    int lineCount_ = 0;
    int visibleLines_ = 0;
    int scrollOffset_ = 0;
    int shownOffset_ = 0;
    bool moreAbove_ = false;
    bool moreBelow_ = false;
};
