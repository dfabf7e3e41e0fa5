// Base path, "/BASE=", the command file and the file argument of a command line.
#pragma once

#include <QString>
#include <QStringList>

class QIODevice;

namespace CommandLineRules {

// The base path for an executable named `exeName` in `appFolder` (a folder without trailing "/").
// Everything up to and including the last "." of the name stays; a name without "." gets one.
QString BasePathFor(const QString& appFolder, const QString& exeName);

// Where the player's own files live: the application folder when it is writable (a portable
// install, the build tree), otherwise $XDG_CONFIG_HOME/velloria (created when missing).
QString FilesFolder(const QString& appFolder);

// The folder with a trailing "/" (the root "/" stays as it is).
QString FolderWithSlash(const QString& folder);

// When `commandLine` (upper-cased) holds "/BASE=", the base path it names; otherwise `base`.
// The value keeps its case; a relative value is taken inside `appFolder`.
QString ApplyBaseSwitch(const QString& base, const QString& commandLine, const QString& appFolder);

// True when the command file is to be read for this (upper-cased) command line.
bool ReadsCommandFile(const QString& upperCommandLine);

// Reads the command file items into `commandLine` (extending it when "/CMD", "/+" or "/#" is given,
// otherwise replacing it). Returns false, leaving the command line unchanged, when the file cannot
// be opened.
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
