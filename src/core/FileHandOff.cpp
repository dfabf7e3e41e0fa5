#include "core/FileHandOff.h"

#include "base/RegularFile.h"
#include "core/FileArguments.h"
#include "core/Player.h"
#include "playlist/AllowedItem.h"

namespace {

// The handed files that are there to take: folders, songs and playlists that exist as regular
// files, CD tracks (which no file system holds). A name of nothing, a pipe or a device is not.
QStringList ExistingFiles(const QStringList& files) {
    QStringList existing;
    for (const QString& file : files) {
        const int kind = AllowedItem(file);
        if (kind == AdmitDirectory || kind == AdmitCdTrack || (kind != NotAdmitted && IsRegularFile(file)))
            existing << file;
    }
    return existing;
}

} // namespace

FilesAnswer TakeHandedFiles(Player& p, const QStringList& names) {
    const QStringList files = ExistingFiles(CommandLineRules::HandedFiles(names));
    const bool playlistAlone = files.size() == 1 && AllowedItem(files.first()) == AdmitPlaylist;
    if (!playlistAlone && !CommandLineRules::AddsAsDrop(files)) return FilesAnswer::NotSongs;
    const Switches& s = p.switches;
    if (s.Locked || s.MessageMode == 1) return FilesAnswer::Refused;
    const Guards& g = p.guards;
    if (!p.exit.StartupOver() || s.AppEnding || g.Quitting || g.Busy || g.Working) return FilesAnswer::Busy;
    return p.dragDrop.PlayNamed(files) ? FilesAnswer::Taken : FilesAnswer::Busy;
}
