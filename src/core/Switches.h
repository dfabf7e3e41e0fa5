// What the command line and the command file decided. Only Locked, AllowVolume, FlatStyle and
// MessageMode hold switch results; every other switch is looked up when it is needed with Has(),
// a search of the command line's switch words, not of its paths (so "/KIOSKMSG" also counts as
// "/KIOSK", and a playlist in /home/me/Kiosk/ does not).
#pragma once

#include "core/CommandLine.h"

#include <QString>
#include <QStringList>

struct Switches {
    QString BasePath;    // folder plus file-name stem of the player's own files; ends with "."
    QString CommandLine; // the process command line, upper-cased, extended or replaced by the command file
    QString ProcessCommandLine; // the process command line exactly as the system passed it
    QString AppFolder;          // the application folder with a trailing "/"
    QString ExecutablePath;     // the executable as the system started it (absolute)
    bool Locked = false;        // kiosk mode: "/LOCKED" or "/KIOSK"
    bool AllowVolume = false;   // "/VOLUME": the volume stays controllable in kiosk mode
    int FlatStyle = 0;          // 0 normal, 1 flat dialog buttons, 2 also the main window's "..." buttons
    int MessageMode = 0;    // 0 default, 1 "/NOMSG": remote commands ignored, 2 "/MSG": kiosk group A lifted
    bool AppEnding = false; // the application is ending
    // This player owns the files under BasePath; false while another player runs on them.
    bool OwnsFiles = true;
    qint64 ProcessId = 0;

    // The process command line argument by argument, exactly as the system passed them.
    QStringList ProcessArguments;

    bool Has(const char* sw) const { return CommandLineRules::HasSwitch(CommandLine, QLatin1String(sw)); }
    // Whether the player may write `path`: files under BasePath only while it owns them.
    bool MayWrite(const QString& path) const { return OwnsFiles || !path.startsWith(BasePath); }
};
