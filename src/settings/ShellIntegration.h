// Ties the player into the desktop through freedesktop.org files: a login autostart entry, a
// desktop entry that offers the player for playlists, and the player as the playlists' default
// program (mimeapps.list). What the files say is read back each time; only what the player wrote
// is ever removed. Errors (a folder that cannot be written) are not reported: the next reading
// shows what the files really hold.
#pragma once

#include <QString>
#include <QStringList>

class ShellIntegration {
public:
    // The folders the files live in ($XDG_DATA_HOME and $XDG_CONFIG_HOME, with their defaults).
    struct Places {
        QString dataHome;
        QString configHome;
    };
    static Places FromEnvironment();

    ShellIntegration(Places places, QString executable);

    // The playlist types the desktop entry takes.
    static const QStringList& PlaylistTypes();
    // The file name of the player's desktop entry (also its id in mimeapps.list).
    static QString DesktopId();

    // The executable as one argument of an Exec= line, quoted and escaped as the desktop entry
    // format asks, so no path can break into several arguments or expand anything.
    QString ExeCommand() const;

    // --- run at login ------------------------------------------------------------------------------
    bool RunsAtLogin() const;
    void SetRunAtLogin(bool on);

    // --- playlists -----------------------------------------------------------------------------------
    struct Registration {
        bool registered = false; // the player's entry takes playlists with this executable
        bool isDefault = false;  // ... and it is the playlists' default program
    };
    Registration IsRegisteredFor() const;
    // Writes the desktop entry; with makeDefault also makes it the default for every playlist type.
    void RegisterFileType(bool makeDefault);
    // Removes the player's desktop entry (only when the player wrote it) and the player from the
    // playlists' defaults; other programs' defaults stay.
    void UnregisterFileType();

    QString AutostartPath() const;
    QString DesktopEntryPath() const;
    QString MimeAppsPath() const;

private:
    QString EntryText(bool autostart) const;
    static bool WrittenByPlayer(const QString& path);

    Places places_;
    QString executable_;
};
