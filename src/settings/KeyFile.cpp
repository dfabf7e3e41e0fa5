/*
 * Splits a key file into lines, each kept as raw bytes with its own line end, and changes single
 * lines of that list. Value, SetValue and RemoveKey locate their line through Find, and SetValue
 * adds lines through Insert. Text joins the lines again, so an unedited file that was read comes
 * back byte for byte. Nothing here writes to disk. The list helpers work on value strings alone
 * and touch no lines.
 */
#include "settings/KeyFile.h"

#include "base/RegularFile.h"

#include <QFile>

namespace {

// The bracket must be the line's first byte, while blanks after the closing one are accepted: "[A]
// " is a group line, " [A]" is not.
bool IsGroupLine(const QByteArray& line) {
    return line.startsWith('[') && line.trimmed().endsWith(']');
}

QByteArray GroupName(const QByteArray& line) {
    const QByteArray trimmed = line.trimmed();
    return trimmed.mid(1, trimmed.size() - 2);
}

// The key of a "Key=Value" line (spaces around "=" allowed), empty for any other line.
QByteArray LineKey(const QByteArray& line) {
    if (line.startsWith('#')) return {};
    const qsizetype equals = line.indexOf('=');
    return equals < 0 ? QByteArray() : line.left(equals).trimmed();
}

// Whether the list is written with a ";" after its last item (as desktop entries usually end lists).
bool EndsWithSeparator(const QString& value) {
    // An empty value counts as ending with ";", so putting "a" first in an empty list gives "a;".
    const QString trimmed = value.trimmed();
    return trimmed.isEmpty() || trimmed.endsWith(QLatin1Char(';'));
}

QString JoinList(const QStringList& items, bool separatorAtEnd) {
    QString value = items.join(QLatin1Char(';'));
    if (separatorAtEnd && !items.isEmpty()) value += QLatin1Char(';');
    return value;
}

} // namespace

KeyFile KeyFile::Read(const QString& path) {
    KeyFile file;
    QFile in;
    if (!OpenRegularFile(in, path, QIODevice::ReadOnly)) return file;
    // Asks for one byte more than allowed: getting it proves the file too large without reading
    // the rest.
    const QByteArray bytes = in.read(MaxBytes + 1);
    if (bytes.size() > MaxBytes || in.error() != QFileDevice::NoError) return file;
    // Set only after the size and error checks, so an empty but readable file exists with no
    // lines.
    file.exists_ = true;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype newline = bytes.indexOf('\n', start);
        if (newline < 0) {
            file.lines_.push_back({bytes.mid(start), QByteArray()});
            break;
        }
        // The test against start keeps the look back inside this line. For "A\r\nB" the newline is
        // at 2, so the text ends at 1 and the next line starts at 3.
        const bool crlf = newline > start && bytes[newline - 1] == '\r';
        const qsizetype textEnd = crlf ? newline - 1 : newline;
        file.lines_.push_back(
            {bytes.mid(start, textEnd - start), crlf ? QByteArray("\r\n") : QByteArray("\n")});
        start = newline + 1;
    }
    if (!file.lines_.empty() && !file.lines_.front().end.isEmpty()) file.eol_ = file.lines_.front().end;
    return file;
}

// Goes through the whole file because a group may appear twice. The first matching key wins, while
// groupEnd ends up in the last group of that name. For the lines "[A]", "x=1", "", "[B]", group A
// gives groupEnd 2, so a new key goes before the blank line.
int KeyFile::Find(const QByteArray& group, const QByteArray& key, int* groupEnd) const {
    bool inGroup = false;
    int found = -1;
    if (groupEnd) *groupEnd = -1;
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        const QByteArray& line = lines_[i].text;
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
    const int i = Find(group.toUtf8(), key.toUtf8());
    if (i < 0) return std::nullopt;
    const QByteArray& line = lines_[i].text;
    // Cuts at the first "=" only: "Exec = a=b" gives "a=b".
    return QString::fromUtf8(line.mid(line.indexOf('=') + 1).trimmed());
}

void KeyFile::Insert(int at, const QByteArray& text) {
    // A line added after a last line without an end: that line gets one, the new line goes without.
    if (at == static_cast<int>(lines_.size()) && !lines_.empty() && lines_.back().end.isEmpty()) {
        lines_.back().end = eol_;
        lines_.push_back({text, QByteArray()});
        return;
    }
    lines_.insert(lines_.begin() + at, Line{text, eol_});
}

void KeyFile::SetValue(const QString& group, const QString& key, const QString& value) {
    const QByteArray groupBytes = group.toUtf8(), keyBytes = key.toUtf8();
    int groupEnd = -1;
    const int i = Find(groupBytes, keyBytes, &groupEnd);
    const QByteArray line = keyBytes + '=' + value.toUtf8();
    if (i >= 0) {
        // Only the text is replaced, so the line keeps its own end. Spaces around the old "=" are
        // lost, and later duplicates of the key stay as they are.
        lines_[i].text = line;
    } else if (groupEnd >= 0) {
        Insert(groupEnd, line);
    } else {
        // A blank line sets the new group apart unless the file is empty or already ends with one.
        // The size is read anew for each Insert because the one before made the list longer.
        if (!lines_.empty() && !lines_.back().text.trimmed().isEmpty())
            Insert(static_cast<int>(lines_.size()), QByteArray());
        Insert(static_cast<int>(lines_.size()), '[' + groupBytes + ']');
        Insert(static_cast<int>(lines_.size()), line);
    }
}

void KeyFile::RemoveKey(const QString& group, const QString& key) {
    const QByteArray groupBytes = group.toUtf8(), keyBytes = key.toUtf8();
    // Searches again after each removal, since indexes shift, until no duplicate of the key is
    // left in the group.
    for (int i = Find(groupBytes, keyBytes); i >= 0; i = Find(groupBytes, keyBytes)) {
        // The file's last line keeps going without an end when it had none.
        const bool lastWithoutEnd = i == static_cast<int>(lines_.size()) - 1 && lines_[i].end.isEmpty();
        lines_.erase(lines_.begin() + i);
        if (lastWithoutEnd && !lines_.empty()) lines_.back().end.clear();
    }
}

QByteArray KeyFile::Text() const {
    QByteArray text;
    for (const Line& line : lines_)
        text += line.text + line.end;
    return text;
}

QStringList KeyFile::ListItems(const QString& value) {
    QStringList items = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& item : items)
        item = item.trimmed();
    // Trimming can leave items empty that the split did not skip: "a; ;b" becomes "a" and "b".
    items.removeAll(QString());
    return items;
}

QString KeyFile::ListWithFirst(const QString& value, const QString& item) {
    QStringList items = ListItems(value);
    // Every copy of the item goes before it is put in front, so "b;a;c;a" with "a" gives "a;b;c".
    items.removeAll(item);
    items.prepend(item);
    return JoinList(items, EndsWithSeparator(value));
}

QString KeyFile::ListWithout(const QString& value, const QString& item) {
    QStringList items = ListItems(value);
    items.removeAll(item);
    return JoinList(items, EndsWithSeparator(value));
}
