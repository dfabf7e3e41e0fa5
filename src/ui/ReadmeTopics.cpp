#include "ui/ReadmeTopics.h"

#include "base/TextFileReader.h"
#include "core/CommandLine.h"

#include <QFileInfo>

namespace {

const QLatin1String LineBreak("\r\n");

QStringView TrimBlanks(QStringView s) {
    while (!s.isEmpty() && s.front() == u' ')
        s = s.mid(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

bool IsComment(const QString& line) {
    return TrimBlanks(line).startsWith(QLatin1String("//"));
}

// The first two characters are blanks, or the line is empty or a single blank.
bool IsTextLine(const QString& line) {
    return TrimBlanks(QStringView(line).left(2)).isEmpty();
}

// The title as listed; `hidden` is set when it starts with "!".
QString CleanTitle(const QString& line, bool& hidden) {
    QStringView title = TrimBlanks(line);
    if (title.startsWith(u'!')) {
        title = title.mid(1);
        hidden = true;
    }
    if (title.endsWith(u':')) title = TrimBlanks(title.chopped(1));
    return title.toString();
}

struct Slot {
    ReadmeTopic topic;
    bool listed = true;
};

} // namespace

Readme ReadReadme(const QString& path, bool locked) {
    TextFileReader reader(path);
    if (!reader.IsOpen()) return {};
    // Text before the first title belongs to no topic: it goes to a slot that is dropped.
    std::vector<Slot> found(1);
    bool hidden = false;
    QString line;
    while (reader.ReadLine(line)) {
        if (IsComment(line)) line.clear();
        if (IsTextLine(line)) {
            found.back().topic.text += LineBreak + line.mid(2);
            continue;
        }
        // In kiosk mode the next topic takes over the hidden topic's slot.
        if (hidden && locked) {
            found.pop_back();
            hidden = false;
        }
        if (static_cast<int>(found.size()) > MaxReadmeTopics) return {};
        Slot slot;
        slot.topic.title = CleanTitle(line, hidden);
        slot.topic.text = slot.topic.title + LineBreak + QString(slot.topic.title.size(), u'=');
        slot.listed = !(hidden && locked);
        found.push_back(std::move(slot));
        QString underline;
        reader.ReadLine(underline);
    }
    if (reader.Failed()) return {};
    Readme readme;
    readme.count = static_cast<int>(found.size()) - 1;
    for (size_t i = 1; i < found.size(); ++i)
        if (found[i].listed) readme.topics.push_back(std::move(found[i].topic));
    return readme;
}

QString ReadmePath(const QString& basePath, const QString& appFolder, const QString& exeName) {
    const QString own = basePath + QStringLiteral("txt");
    if (QFileInfo::exists(own)) return own;
    return CommandLineRules::BasePathFor(appFolder, exeName) + QStringLiteral("txt");
}
