// The readme cut into topics for the help viewer. The file is read line by line (CR LF or LF; a
// last line without its end counts). A line whose first non-blank characters are "//" is a comment
// and reads as an empty line; a line whose first two characters are blanks (or that is shorter and
// blank) is a text line of the current topic, shown from its third character; any other line is a
// title that starts a topic, and the line after it (the title's underline) is skipped. A title
// starting with "!" is hidden: in kiosk mode it is neither listed nor kept.
#pragma once

#include <QString>
#include <QStringView>
#include <vector>

struct ReadmeTopic {
    QString title;
    // The title, a line break, a line of "=" as long as the title, then the topic's text lines,
    // each after a line break (CR LF).
    QString text;
};

// The help viewer holds at most this many topics; a readme with more is refused as a whole.
constexpr int MaxReadmeTopics = 256;

struct Readme {
    // The listed topics in file order: list row r shows topics[r].
    std::vector<ReadmeTopic> topics;
    // How many topics the file gave, a hidden last topic in kiosk mode included; 0 when the file
    // cannot be opened or read, holds no title, or holds more than MaxReadmeTopics topics.
    int count = 0;
};

// Reads the readme at `path`; `locked` is kiosk mode.
Readme ReadReadme(const QString& path, bool locked);

// Where the help viewer reads the readme: BasePath + "txt" when that file exists (a portable copy,
// or a readme of the user's own beside the settings), otherwise the readme installed beside the
// executable (`appFolder` ends with "/", `exeName` is the executable's file name).
QString ReadmePath(const QString& basePath, const QString& appFolder, const QString& exeName);
