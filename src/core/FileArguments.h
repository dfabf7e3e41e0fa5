// Songs and folders named on the command line: "velloria ~/Music" or "velloria a.mp3 b.ogg", as
// the file managers' "Open with" and scripts start a player. They join the playlist the way a drop
// adds them; a playlist named alone keeps its meaning (it is the playlist to load).
#pragma once

#include <QString>
#include <QStringList>

namespace CommandLineRules {

// The arguments that are no switch, in their order, as absolute paths: a relative one is taken in
// `currentFolder`, a "file://" URI is the file it names.
QStringList FileArguments(const QStringList& arguments, const QString& currentFolder);
// The files one such argument names: a "file:" URI the file it names, any other name made absolute
// in `currentFolder`.
QStringList FilesOfArgument(const QString& argument, const QString& currentFolder);
// The files named by what another program handed over: absolute names and "file:" URIs (a name
// that is neither names nothing, and no name is read as a switch).
QStringList HandedFiles(const QStringList& names);
// True when `named` holds a song, a CD track or a folder: then they are added as a drop adds them.
// Otherwise (one playlist, or nothing the player takes) the file argument is loaded as a playlist.
bool AddsAsDrop(const QStringList& named);

} // namespace CommandLineRules
