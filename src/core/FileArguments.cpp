#include "core/FileArguments.h"

#include "core/CommandLine.h"
#include "playlist/AllowedItem.h"
#include "playlist/FileUris.h"

#include <QDir>

namespace CommandLineRules {

QStringList FileArguments(const QStringList& arguments, const QString& currentFolder) {
    QStringList named;
    const QDir current(currentFolder);
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || IsSwitchWord(argument)) continue;
        if (argument.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
            named << FilesOfUriList(argument.toUtf8());
            continue;
        }
        // The name is kept as given, only made absolute ("a/../b" is not "b" across a link).
        named << current.filePath(argument);
    }
    return named;
}

bool AddsAsDrop(const QStringList& named) {
    for (const QString& path : named) {
        const int kind = AllowedItem(path);
        if (kind >= AdmitDirectory && kind <= AdmitCdTrack) return true;
    }
    return false;
}

} // namespace CommandLineRules
