#include "settings/KeyFile.h"

#include <QFile>

namespace {

bool IsGroupLine(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.trimmed().endsWith(QLatin1Char(']'));
}

QString GroupName(const QString& line) {
    const QString trimmed = line.trimmed();
    return trimmed.mid(1, trimmed.size() - 2);
}

// The key of a "Key=Value" line (spaces around "=" allowed), empty for any other line.
QString LineKey(const QString& line) {
    if (line.startsWith(QLatin1Char('#'))) return {};
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals).trimmed();
}

} // namespace

KeyFile KeyFile::Read(const QString& path) {
    KeyFile file;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) return file;
    file.exists_ = true;
    QString text = QString::fromUtf8(in.readAll());
    text.remove(QLatin1Char('\r'));
    file.lines_ = text.split(QLatin1Char('\n'));
    if (!file.lines_.isEmpty() && file.lines_.last().isEmpty()) file.lines_.removeLast();
    return file;
}

int KeyFile::Find(const QString& group, const QString& key, int* groupEnd) const {
    bool inGroup = false;
    int found = -1;
    if (groupEnd) *groupEnd = -1;
    for (int i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        if (IsGroupLine(line)) {
            inGroup = GroupName(line) == group;
            if (inGroup && groupEnd) *groupEnd = i + 1;
            continue;
        }
        if (!inGroup) continue;
        if (groupEnd && !line.trimmed().isEmpty()) *groupEnd = i + 1;
        if (found < 0 && LineKey(line) == key) found = i;
    }
    return found;
}

std::optional<QString> KeyFile::Value(const QString& group, const QString& key) const {
    const int i = Find(group, key);
    if (i < 0) return std::nullopt;
    const QString& line = lines_[i];
    return line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
}

void KeyFile::SetValue(const QString& group, const QString& key, const QString& value) {
    int groupEnd = -1;
    const int i = Find(group, key, &groupEnd);
    const QString line = key + QLatin1Char('=') + value;
    if (i >= 0) {
        lines_[i] = line;
    } else if (groupEnd >= 0) {
        lines_.insert(groupEnd, line);
    } else {
        if (!lines_.isEmpty() && !lines_.last().trimmed().isEmpty()) lines_ << QString();
        lines_ << QLatin1Char('[') + group + QLatin1Char(']') << line;
    }
}

void KeyFile::RemoveKey(const QString& group, const QString& key) {
    for (int i = Find(group, key); i >= 0; i = Find(group, key))
        lines_.removeAt(i);
}

QByteArray KeyFile::Text() const {
    QByteArray text;
    for (const QString& line : lines_)
        text += line.toUtf8() + '\n';
    return text;
}

QStringList KeyFile::ListItems(const QString& value) {
    QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    items.removeAll(QString());
    return items;
}

QString KeyFile::ListValue(const QStringList& items) {
    QString value;
    for (const QString& item : items)
        value += item + QLatin1Char(';');
    return value;
}
