/*
 * Looks up the program's texts by number and fills in their placeholders. The first lookup loads
 * the whole table from the Qt resource, and later ones reuse it. An unknown number, or a table
 * that could not be opened, gives an empty string rather than an error. Text with a value replaces
 * each "$", while TextN takes the numbered "$1" to "$5".
 */
#include "base/TextTable.h"

#include <QFile>
#include <unordered_map>

namespace {

// Lines "NUMBER<TAB>TEXT"; "#" starts a comment line; "\n", "\t" and "\\" are escapes.
std::unordered_map<int, QString> LoadTable() {
    std::unordered_map<int, QString> table;
    QFile file(QStringLiteral(":/texts.txt"));
    if (!file.open(QIODevice::ReadOnly)) return table;
    const QString all = QString::fromUtf8(file.readAll());
    for (const QStringView line : QStringView(all).split(u'\n')) {
        QStringView l = line;
        if (l.endsWith(u'\r')) l.chop(1);
        if (l.isEmpty() || l.front() == u'#') continue;
        const qsizetype tab = l.indexOf(u'\t');
        // Skips a line with no tab or with nothing before it.
        if (tab <= 0) continue;
        bool ok = false;
        const int id = l.left(tab).toInt(&ok);
        if (!ok) continue;
        QString text;
        const QStringView raw = l.mid(tab + 1);
        text.reserve(raw.size());
        for (qsizetype i = 0; i < raw.size(); ++i) {
            // A backslash before any other character yields that character, which also covers
            // "\\"; one at the very end of the line stays as it is.
            if (raw[i] == u'\\' && i + 1 < raw.size()) {
                const QChar c = raw[++i];
                text += c == u'n' ? QChar(u'\n') : c == u't' ? QChar(u'\t') : c;
            } else {
                text += raw[i];
            }
        }
        // When a number appears twice, the later line wins.
        table[id] = text;
    }
    return table;
}

const std::unordered_map<int, QString>& Table() {
    static const std::unordered_map<int, QString> table = LoadTable();
    return table;
}

} // namespace

QString Text(int id) {
    const auto& table = Table();
    auto it = table.find(id);
    return it == table.end() ? QString() : it->second;
}

QString Text(int id, const QString& value) {
    QString text = Text(id);
    text.replace(u'$', value);
    return text;
}

QString TextN(int id, const QStringList& values) {
    // One pass, so that a value holding "$2" (a file name, say) is never filled in again.
    const QString text = Text(id);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int n = i + 1 < text.size() ? text[i + 1].digitValue() : -1;
        // A placeholder without a matching value stays in the text: "$3" with two values remains
        // "$3". Only one digit is read, so "$12" is the first value followed by "2".
        if (text[i] == u'$' && n >= 1 && n <= 5 && n <= values.size()) {
            out += values[n - 1];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

QString WithoutAccessKey(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A single "&" is dropped and a doubled one becomes one: "&Save && Exit" gives "Save &
        // Exit".
        if (caption[i] == u'&') {
            if (i + 1 < caption.size() && caption[i + 1] == u'&') out += caption[++i];
            continue;
        }
        out += caption[i];
    }
    return out;
}
