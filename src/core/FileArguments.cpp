/*
 * Turns the words of a command line, or names from another program, into one flat list of files in
 * the order given. FileArguments and HandedFiles differ in what they let through; both leave the
 * conversion to FilesOfArgument.
 */
#include "core/FileArguments.h"

#include "core/CommandLine.h"
#include "playlist/AllowedItem.h"
#include "playlist/FileUris.h"

#include <QDir>

namespace CommandLineRules {

QStringList FilesOfArgument(const QString& argument, const QString& currentFolder) {
    if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        return FilesOfUriList(argument.toUtf8());
    // The name is kept as given, only made absolute ("a/../b" is not "b" across a link).
    return {QDir(currentFolder).filePath(argument)};
}

QStringList FileArguments(const QStringList& arguments, const QString& currentFolder) {
    QStringList named;
    for (const QString& argument : arguments) {
        // An empty argument must go: made absolute, it would become the current folder itself.
        if (argument.isEmpty() || IsSwitchWord(argument)) continue;
        named << FilesOfArgument(argument, currentFolder);
    }
    return named;
}

QStringList HandedFiles(const QStringList& names) {
    QStringList named;
    // The root folder never completes a relative name, as those are dropped first.
    for (const QString& name : names)
        if (name.startsWith(u'/') || name.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            named << FilesOfArgument(name, QStringLiteral("/"));
    return named;
}

bool AddsAsDrop(const QStringList& named) {
    for (const QString& path : named) {
        const int kind = AllowedItem(path);
        // Relies on the numeric order of the kinds from AdmitDirectory to AdmitCdTrack.
        if (kind >= AdmitDirectory && kind <= AdmitCdTrack) return true;
    }
    return false;
}

} // namespace CommandLineRules
