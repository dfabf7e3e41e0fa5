// Base path, "/BASE=", the command file and the file argument of a command line.
#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace CommandLineRules {

// The base path for an executable named `exeName` in `appFolder` (a folder without trailing "/").
// Everything up to and including the last "." of the name stays; a name without "." gets one.
QString BasePathFor(const QString& appFolder, const QString& exeName);

// Where the player's own files live: the application folder for a copy the user marked as portable
// (a file named "portable" beside the executable), otherwise $XDG_CONFIG_HOME/velloria. Nothing is
// created here: the folder is made when the player takes its files (FilesLock.h).
QString FilesFolder(const QString& appFolder);
// The folder of what the player keeps only to be quicker or to hand to others (covers for the
// desktop's media widgets): $XDG_CACHE_HOME/velloria, by default ~/.cache/velloria.
QString CacheFolder();

// The folder with a trailing "/" (the root "/" stays as it is).
QString FolderWithSlash(const QString& folder);

// When `commandLine` (upper-cased) holds "/BASE=", the base path it names; otherwise `base`.
// The value keeps its case; a relative value is taken inside `appFolder`.
QString ApplyBaseSwitch(const QString& base, const QString& commandLine, const QString& appFolder);

// A word of the command line that is a switch rather than a path: it starts with "-", or with "/"
// and holds no further "/" (a path such as /home/me/list.m3u has one), or it is "/BASE=...".
bool IsSwitchWord(QStringView word);

// Whether `commandLine` gives the switch `sw` (upper case, such as "/KIOSK"). Only switch words
// count: the blank-separated words that start with "/" and hold no further "/" (a path such as
// /home/me/Default/list.m3u or "/media/cdrom/my list.m3u" is no switch), and of "/BASE=..." only
// "/BASE=". Within a switch word the switch may stand anywhere, in any case: "/KIOSKMSG" gives
// "/KIOSK", "/NOTASKMGR!" gives "/NOTASKMGR".
bool HasSwitch(const QString& commandLine, QLatin1String sw);
// The character of the command line right after `sw` in the first switch word that gives it
// (upper-cased; a blank when the switch ends its word); null at the end of the line or when the
// switch is not given.
QChar CharAfterSwitch(const QString& commandLine, QLatin1String sw);

// True when the command file is to be read for this command line.
bool ReadsCommandFile(const QString& commandLine);

// The largest command file that is read; a larger one is ignored like a missing one.
constexpr qint64 MaxCommandFileBytes = 1024 * 1024;

// Reads the command file items into `commandLine` (extending it when "/CMD", "/+" or "/#" is given,
// otherwise replacing it). Returns false, leaving the command line unchanged, when the file cannot
// be opened or is not a regular file of at most MaxCommandFileBytes (a pipe, a device, a folder).
bool ApplyCommandFile(QString& commandLine, const QString& commandFilePath);
// The same over an already open device (a file read that fails partway starts a second pass from
// the beginning into an emptied command line and keeps what that pass holds).
void ApplyCommandFile(QString& commandLine, QIODevice& file);

// The process arguments as one command line; an argument with blanks is put in double quotes.
QString JoinArguments(const QStringList& arguments);

// The file argument of a command line: the text in the first pair of double quotes, or else the
// first item that does not start with "/" or "-", up to the next "/".
QString CommandLineFile(const QString& text);

} // namespace CommandLineRules
