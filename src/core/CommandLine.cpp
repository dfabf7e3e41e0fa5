#include "core/CommandLine.h"

#include "base/RegularFile.h"
#include "base/XdgFolder.h"
#include "core/SwitchWord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

namespace CommandLineRules {

bool IsSwitchWord(QStringView word) {
    return IsSwitchText(std::u16string_view(word.utf16(), size_t(word.size())));
}

namespace {

// The thirty switches whose presence means the command line is complete without the command file.
constexpr const char* CompleteSwitches[] = {
    "/CD",        "/DEFAULT",    "/FAILSAVE",       "/FLAT",           "/FFLAT",         "/FS",
    "/HIDETASK",  "/KIOSK",      "/LOCKED",         "/KIOSKMSG",       "/NOAUTOREFRESH", "/NOAUTOSETUP",
    "/NOCONSOLE", "/NOFAILSAVE", "/NOLOADLIST",     "/NOLOADSETTINGS", "/NOMSG",         "/NOPLMENU",
    "/NOQUIT",    "/NOSAVELIST", "/NOSAVESETTINGS", "/NOSETUP",        "/NOSPECTRUM",    "/NOTASKMGR",
    "/NOVERWARN", "/SECURE",     "/SHELL",          "/SHUTDOWN",       "/VISIBLE",       "/VOLUME",
};

// Calls `word` with each blank-separated word of `text`; blanks inside double quotes stay in their
// word (a joined argument such as "/home/me/my list.m3u", or /BASE="/srv/my files/P").
template <class Word> void ForEachWord(QStringView text, Word word) {
    qsizetype start = -1;
    bool quoted = false;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size() || (text[i] == u' ' && !quoted);
        if (end) {
            if (start >= 0 && word(text.mid(start, i - start))) return;
            start = -1;
            quoted = false;
            continue;
        }
        if (start < 0) start = i;
        if (text[i] == u'"') quoted = !quoted;
    }
}

// What the switch tests search in a word: a switch word as a whole, of "/BASE=..." only "/BASE="
// (its value is a path); nothing of a path or any other word.
QStringView SwitchText(QStringView word) {
    if (!word.startsWith(u'/') || !IsSwitchWord(word)) return {};
    if (word.startsWith(QLatin1String("/BASE="), Qt::CaseInsensitive)) return word.left(6);
    return word;
}

bool ExtendsCommandLine(const QString& commandLine) {
    return HasSwitch(commandLine, QLatin1String("/CMD")) || HasSwitch(commandLine, QLatin1String("/+")) ||
           HasSwitch(commandLine, QLatin1String("/#"));
}

// Reads items separated by commas and line ends into `items`; a quoted item keeps its commas.
// Returns false when the device reports a read error.
bool ReadItems(QStringList& items, QIODevice& file) {
    const QByteArray data = file.readAll();
    const auto* fileDevice = qobject_cast<QFileDevice*>(&file);
    if (fileDevice && fileDevice->error() != QFileDevice::NoError) return false;
    const QString text = QString::fromUtf8(data);
    QString item;
    bool quoted = false, wasQuoted = false, any = false; // any: the item holds more than blanks
    auto flush = [&] {
        if (any) {
            const QString trimmed = item.trimmed();
            if (!trimmed.isEmpty()) items << trimmed;
        }
        item.clear();
        wasQuoted = quoted = any = false;
    };
    for (const QChar c : text) {
        if (quoted) {
            if (c == u'"')
                quoted = false;
            else if (c == u'\n' || c == u'\r') // an unterminated quote ends with its line
                flush();
            else
                item += c;
            continue;
        }
        if (c == u',' || c == u'\n' || c == u'\r') {
            flush();
        } else if (c == u'"' && !any) {
            quoted = wasQuoted = any = true;
            item.clear();
        } else if (!wasQuoted) {
            item += c;
            any = any || !c.isSpace();
        }
    }
    flush();
    return true;
}

} // namespace

QString FolderWithSlash(const QString& folder) {
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString FilesFolder(const QString& appFolder) {
    // A folder that merely can be written (an installation by root, or into ~/.local) is no place
    // for a user's files: a package removal would leave them behind, or take them along. Only the
    // user's own word makes a copy portable.
    if (QFileInfo::exists(appFolder + QStringLiteral("/portable"))) return appFolder;
    return XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")) + QStringLiteral("/velloria");
}

QString CacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", QStringLiteral("/.cache")) + QStringLiteral("/velloria");
}

QString BasePathFor(const QString& appFolder, const QString& exeName) {
    const qsizetype dot = exeName.lastIndexOf(u'.');
    const QString stem = dot < 0 ? exeName + u'.' : exeName.left(dot + 1);
    return FolderWithSlash(appFolder) + stem;
}

QString ApplyBaseSwitch(const QString& base, const QString& commandLine, const QString& appFolder) {
    // The value follows the first word that starts with "/BASE=" (a path that holds the text does not count).
    qsizetype at = -1;
    ForEachWord(commandLine, [&](QStringView word) {
        if (!word.startsWith(QLatin1String("/BASE="), Qt::CaseInsensitive)) return false;
        at = word.data() - commandLine.constData();
        return true;
    });
    if (at < 0) return base;
    const QString rest = commandLine.mid(at + 6).trimmed();
    QString value;
    if (rest.startsWith(u'"')) {
        const qsizetype close = rest.indexOf(u'"', 1);
        value = close < 0 ? rest.mid(1) : rest.mid(1, close - 1);
    } else {
        const qsizetype blank = rest.indexOf(u' ');
        value = blank < 0 ? rest : rest.left(blank);
    }
    if (!value.endsWith(u'.')) value += u'.';
    if (!value.contains(u'/')) value = FolderWithSlash(appFolder) + value;
    return value;
}

bool HasSwitch(const QString& commandLine, QLatin1String sw) {
    bool found = false;
    ForEachWord(commandLine, [&](QStringView word) {
        found = SwitchText(word).contains(sw, Qt::CaseInsensitive);
        return found;
    });
    return found;
}

QChar CharAfterSwitch(const QString& commandLine, QLatin1String sw) {
    QChar after;
    ForEachWord(commandLine, [&](QStringView word) {
        const QStringView text = SwitchText(word);
        const qsizetype at = text.indexOf(sw, 0, Qt::CaseInsensitive);
        if (at < 0) return false;
        // The character that follows in the line: the blank after the word when the switch ends it.
        const qsizetype next = text.data() - commandLine.constData() + at + sw.size();
        if (next < commandLine.size()) after = commandLine[next].toUpper();
        return true;
    });
    return after;
}

bool ReadsCommandFile(const QString& commandLine) {
    if (ExtendsCommandLine(commandLine)) return true;
    for (const char* sw : CompleteSwitches)
        if (HasSwitch(commandLine, QLatin1String(sw))) return false;
    return true;
}

void ApplyCommandFile(QString& commandLine, QIODevice& file) {
    if (!ExtendsCommandLine(commandLine)) commandLine.clear();
    QStringList items{commandLine.trimmed()};
    if (!ReadItems(items, file)) {
        items = {QString()};
        if (file.seek(0)) ReadItems(items, file);
    }
    // Each item joins the line after a blank; joined once, so that a long file costs its length.
    if (items.front().isEmpty()) items.removeFirst();
    commandLine = items.join(u' ');
}

bool ApplyCommandFile(QString& commandLine, const QString& commandFilePath) {
    // Like the player's other text files, only a regular file is read (a pipe would never end, a
    // device such as /dev/zero never stops giving bytes), and only up to a size no command file
    // comes near.
    QFile file;
    if (!OpenRegularFile(file, commandFilePath) || file.size() > MaxCommandFileBytes) return false;
    ApplyCommandFile(commandLine, file);
    return true;
}

QString JoinArguments(const QStringList& arguments) {
    QStringList words;
    for (const QString& a : arguments)
        words << (a.contains(u' ') && !a.contains(u'"') ? u'"' + a + u'"' : a);
    return words.join(u' ');
}

QString CommandLineFile(const QString& text) {
    const qsizetype quote = text.indexOf(u'"');
    if (quote >= 0) {
        const qsizetype close = text.indexOf(u'"', quote + 1);
        return close < 0 ? QString() : text.mid(quote + 1, close - quote - 1);
    }
    QStringView rest = text;
    while (true) {
        rest = rest.trimmed();
        if (rest.isEmpty()) return QString();
        if (IsSwitchWord(rest)) {
            const qsizetype blank = rest.indexOf(u' ');
            if (blank < 0) return QString();
            rest = rest.mid(blank + 1);
            continue;
        }
        // The file argument runs up to the first switch word that follows a blank.
        for (qsizetype i = 0; i < rest.size(); ++i) {
            if (rest[i] == u' ' && i + 1 < rest.size() && IsSwitchWord(rest.mid(i + 1)))
                return rest.left(i).trimmed().toString();
        }
        return rest.toString();
    }
}

} // namespace CommandLineRules
