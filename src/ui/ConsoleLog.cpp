/*
 * Stores log lines newest first and shows a window of them that starts `scrollOffset_` lines back
 * from the newest. Key is the way in for the keyboard: it edits Input, scrolls, or calls Enter,
 * which answers a command itself or passes it to Message and logs the reply through AddLog. Code
 * that scrolls just changes `scrollOffset_` and calls Redraw, which forces it into range and
 * updates the two indicators by comparing it with `shownOffset_`.
 */
#include "ui/ConsoleLog.h"

#include <QStringList>
#include <QtCore/qnamespace.h>
#include <algorithm>

const QString ConsoleLog::Banner = QStringLiteral("kwConsole 1.00.0020 built 2003.06.22");
const QString ConsoleLog::RedrawMarker = QString(QChar(0xFF));

ConsoleLog::ConsoleLog() {
    AddLog(Banner);
}

void ConsoleLog::AddLog(const QString& text) {
    if (text != RedrawMarker) {
        QString lines = text;
        // CR LF pairs go first; otherwise "a\r\nb" would become three entries with an empty one in
        // the middle.
        lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
        for (const QString& line : lines.split(u'\n')) {
            // Shifts the lines one place towards the old end, which drops the one at index 255.
            // The ranges overlap, so the move has to run from the back.
            std::move_backward(lines_.begin(), lines_.end() - 1, lines_.end());
            lines_[0] = line;
            lineCount_ = std::min(lineCount_ + 1, MaxLines);
            // A view scrolled up keeps showing the same lines.
            if (scrollOffset_ != 0) ++scrollOffset_;
        }
        if (lineCount_ > visibleLines_ && scrollOffset_ < MaxOffset()) moreAbove_ = true;
    }
    Redraw();
}

void ConsoleLog::Redraw() {
    scrollOffset_ = std::clamp(scrollOffset_, 0, MaxOffset());
    // With the offset unchanged the indicators stay as they are, so AddLog and Resize set
    // `moreAbove_` themselves.
    if (scrollOffset_ == shownOffset_) return;
    // Leaving an end turns its indicator on, reaching one turns it off. With 40 lines in 10 rows
    // the highest offset is 30: going from 0 to 30 sets `moreBelow_` and clears `moreAbove_`.
    if (shownOffset_ == 0) moreBelow_ = true;
    if (scrollOffset_ == 0) moreBelow_ = false;
    if (shownOffset_ >= MaxOffset()) moreAbove_ = true;
    if (scrollOffset_ == MaxOffset()) moreAbove_ = false;
    shownOffset_ = scrollOffset_;
}

QString ConsoleLog::Shown() const {
    QStringList rows;
    for (int i = scrollOffset_ + visibleLines_ - 1; i >= scrollOffset_; --i)
        rows << (i < MaxLines ? lines_[i] : QString());
    return rows.join(u'\n');
}

void ConsoleLog::ClearLog() {
    lines_.fill(QString());
    lineCount_ = 0;
    scrollOffset_ = 0;
    shownOffset_ = 0;
    moreAbove_ = moreBelow_ = false;
    AddLog(Banner);
    // Input has to be saved before it is cleared; Enter relies on this for "console.clear".
    LastCmd = Input;
    Input.clear();
}

void ConsoleLog::ClearLastCmd() {
    LastCmd.clear();
    Input.clear();
}

void ConsoleLog::Resize(int heightPixels) {
    const int height = std::min(heightPixels, MaxHeight);
    // The full 372 pixels give (372 - 20) / 11 = 32 rows; a height of 100 gives 7.
    visibleLines_ = std::clamp((height - InputHeight) / RowHeight, 0, MaxVisibleLines);
    Redraw();
    moreAbove_ = lineCount_ > visibleLines_ && scrollOffset_ < MaxOffset();
}

void ConsoleLog::Enter() {
    // A copy, because the branches below clear Input while the line is still needed.
    const QString line = Input;
    const qsizetype blank = line.indexOf(u' ');
    const QString word = blank < 0 ? line : line.left(blank);
    const QString param = blank < 0 ? QString() : line.mid(blank + 1);
    const QString command = word.toLower();
    static const QLatin1String about[] = {
        QLatin1String("console"),           QLatin1String("console.info"),    QLatin1String("console.about"),
        QLatin1String("console.copyright"), QLatin1String("console.version"), QLatin1String("console.ver")};
    // Just the first word is compared, in lower case, so "Console abc" logs the banner too.
    if (std::find(std::begin(about), std::end(about), command) != std::end(about)) {
        LastCmd = line;
        AddLog(Banner);
        Input.clear();
    } else if (command == QLatin1String("console.close")) {
        LastCmd = line;
        if (CloseConsole) CloseConsole();
        Input.clear();
    } else if (command == QLatin1String("console.clear")) {
        ClearLog();
    } else {
        QString reply;
        // With no handler set the reply stays empty: the line is remembered and nothing is logged.
        if (Message) Message(word, param, reply);
        if (reply == QString(QChar(0))) return;
        LastCmd = line;
        Input.clear();
        if (reply == QString(QChar(1))) reply = QStringLiteral("Invalid command: ") + word;
        if (!reply.isEmpty()) AddLog(reply);
    }
}

bool ConsoleLog::Key(int key, bool shift) {
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Enter();
        return true;
    case Qt::Key_Escape:
        // Escape first empties the input; pressed on an empty input it closes the console.
        if (Input.isEmpty()) {
            if (CloseConsole) CloseConsole();
        } else {
            Input.clear();
        }
        return true;
    case Qt::Key_QuoteLeft:
        if (CloseConsole) CloseConsole();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (shift) {
            scrollOffset_ += key == Qt::Key_Up ? 1 : -1;
            Redraw();
        } else if (key == Qt::Key_Up) {
            Input = LastCmd;
        } else {
            Input.clear();
        }
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        // A page is two thirds of the rows, so some lines stay in view: 32 rows move by 21.
        scrollOffset_ += (key == Qt::Key_PageUp ? 1 : -1) * (2 * visibleLines_ / 3);
        Redraw();
        return true;
    case Qt::Key_Home:
        // Deliberately past the end; Redraw cuts it to the highest offset.
        scrollOffset_ = lineCount_;
        Redraw();
        return true;
    case Qt::Key_End:
        scrollOffset_ = 0;
        Redraw();
        return true;
    default:
        return false;
    }
}
