#include "core/FileHandOff.h"

#include "core/FileArguments.h"
#include "core/Player.h"

FilesAnswer TakeHandedFiles(Player& p, const QStringList& names) {
    const QStringList files = CommandLineRules::HandedFiles(names);
    if (!CommandLineRules::AddsAsDrop(files)) return FilesAnswer::NotSongs;
    const Switches& s = p.switches;
    if (s.Locked || s.MessageMode == 1) return FilesAnswer::Refused;
    const Guards& g = p.guards;
    if (!p.exit.StartupOver() || s.AppEnding || g.Quitting || g.Busy || g.Working) return FilesAnswer::Busy;
    return p.dragDrop.PlayNamed(files) ? FilesAnswer::Taken : FilesAnswer::Busy;
}
