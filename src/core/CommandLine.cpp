#include "core/CommandLine.h"

#include "core/RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QStringList>

namespace CommandLineRules {

namespace {

// The thirty switches whose presence means the command line is complete without the command file.
constexpr const char* CompleteSwitches[] = {
    "/CD",        "/DEFAULT",    "/FAILSAVE",       "/FLAT",           "/FFLAT",         "/FS",
    "/HIDETASK",  "/KIOSK",      "/LOCKED",         "/KIOSKMSG",       "/NOAUTOREFRESH", "/NOAUTOSETUP",
    "/NOCONSOLE", "/NOFAILSAVE", "/NOLOADLIST",     "/NOLOADSETTINGS", "/NOMSG",         "/NOPLMENU",
    "/NOQUIT",    "/NOSAVELIST", "/NOSAVESETTINGS", "/NOSETUP",        "/NOSPECTRUM",    "/NOTASKMGR",
    "/NOVERWARN", "/SECURE",     "/SHELL",          "/SHUTDOWN",       "/VISIBLE",       "/VOLUME",
};

bool ExtendsCommandLine(const QString& upper) {
    return upper.contains(QLatin1String("/CMD")) || upper.contains(QLatin1String("/+")) ||
           upper.contains(QLatin1String("/#"));
}

// A word of the command line that is a switch rather than a path: it starts with "-", or with "/"
// and holds no further "/" (a path such as /home/me/list.m3u has one), or it is "/BASE=...".
bool IsSwitchWord(QStringView word) {
    if (word.startsWith(u'-')) return true;
    if (!word.startsWith(u'/')) return false;
    if (word.startsWith(QLatin1String("/BASE="), Qt::CaseInsensitive)) return true;
    const qsizetype end = word.indexOf(u' ');
    return word.left(end < 0 ? word.size() : end).indexOf(u'/', 1) < 0;
}

void AppendItem(QString& commandLine, const QString& item) {
    commandLine = (commandLine.trimmed() + u' ' + item.trimmed()).trimmed();
}

// Reads items separated by commas and line ends; a quoted item keeps its commas. Returns false when
// the device reports a read error.
bool ReadItems(QString& commandLine, QIODevice& file) {
    const QByteArray data = file.readAll();
    const auto* fileDevice = qobject_cast<QFileDevice*>(&file);
    if (fileDevice && fileDevice->error() != QFileDevice::NoError) return false;
    const QString text = QString::fromUtf8(data);
    QString item;
    bool quoted = false, wasQuoted = false, any = false;
    auto flush = [&] {
        if (any) AppendItem(commandLine, wasQuoted ? item : item.trimmed());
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
        } else if (c == u'"' && item.trimmed().isEmpty() && !wasQuoted) {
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
    if (QFileInfo(appFolder).isWritable()) return appFolder;
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) config = QDir::homePath() + QStringLiteral("/.config");
    const QString folder = config + QStringLiteral("/velloria");
    QDir().mkpath(folder);
    return folder;
}

QString BasePathFor(const QString& appFolder, const QString& exeName) {
    const qsizetype dot = exeName.lastIndexOf(u'.');
    const QString stem = dot < 0 ? exeName + u'.' : exeName.left(dot + 1);
    return FolderWithSlash(appFolder) + stem;
}

QString ApplyBaseSwitch(const QString& base, const QString& commandLine, const QString& appFolder) {
    const qsizetype at = commandLine.indexOf(QLatin1String("/BASE="), 0, Qt::CaseInsensitive);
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

bool ReadsCommandFile(const QString& upperCommandLine) {
    if (ExtendsCommandLine(upperCommandLine)) return true;
    for (const char* sw : CompleteSwitches)
        if (upperCommandLine.contains(QLatin1String(sw))) return false;
    return true;
}

void ApplyCommandFile(QString& commandLine, QIODevice& file) {
    if (!ExtendsCommandLine(commandLine.toUpper())) commandLine.clear();
    if (!ReadItems(commandLine, file)) {
        commandLine.clear();
        if (file.seek(0)) ReadItems(commandLine, file);
    }
}

bool ApplyCommandFile(QString& commandLine, const QString& commandFilePath) {
    QFile file;
    if (!OpenRegularFile(file, commandFilePath)) return false;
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
    QString rest = text;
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
            if (rest[i] == u' ' && i + 1 < rest.size() && IsSwitchWord(QStringView(rest).mid(i + 1)))
                return rest.left(i).trimmed();
        }
        return rest;
    }
}

} // namespace CommandLineRules
