// Ties the player into the desktop through freedesktop.org files: a login autostart entry, the
// player offered for playlists, and the player as the playlists' default program (mimeapps.list).
// An installed player is offered under its installed desktop entry (an association in
// mimeapps.list); a player that is not installed writes an entry of its own, with a file id of its
// own. What the files say is read back each time; only what the player wrote is ever removed, and
// other programs' files keep every byte that is not the player's. A write that fails says so (false).
#pragma once

#include <QString>
#include <QStringList>

class ShellIntegration {
public:
    // The folders the files live in ($XDG_DATA_HOME and $XDG_CONFIG_HOME, with their defaults).
    struct Places {
        QString dataHome;
        QString configHome;
        QStringList dataDirs; // where installed desktop entries live ($XDG_DATA_DIRS)
    };
    static Places FromEnvironment();

    ShellIntegration(Places places, QString executable);

    // The playlist types the desktop entry takes.
    static const QStringList& PlaylistTypes();
    // The installed desktop entry's file id, and the id of the entry a player that is not installed
    // writes for itself.
    static QString InstalledId();
    static QString OwnId();
    // Whether the desktop entry is installed (in a folder of $XDG_DATA_DIRS).
    bool Installed() const;
    // The id the player is known by in mimeapps.list: the installed entry's, else its own.
    QString EntryId() const;

    // The executable as one argument of an Exec= line, quoted and escaped as the desktop entry
    // format asks, so no path can break into several arguments or expand anything.
    QString ExeCommand() const;

    // --- run at login ------------------------------------------------------------------------------
    bool RunsAtLogin() const;
    bool SetRunAtLogin(bool on);

    // --- playlists -----------------------------------------------------------------------------------
    struct Registration {
        bool registered = false; // the player's entry takes playlists with this executable
        bool isDefault = false;  // ... and it is the playlists' default program
    };
    Registration IsRegisteredFor() const;
    // Offers the player for playlists; with makeDefault also makes it the default for every
    // playlist type.
    bool RegisterFileType(bool makeDefault);
    // Removes the player's own desktop entry (only when the player wrote it) and the player from the
    // playlists' associations and defaults; other programs' stay.
    bool UnregisterFileType();

    QString AutostartPath() const;
    QString DesktopEntryPath() const; // the player's own entry (where it is not installed)
    // Where earlier versions wrote their entry, under the installed entry's id.
    QString LegacyEntryPath() const;
    QString MimeAppsPath() const;

private:
    QString EntryText(bool autostart) const;
    static bool WrittenByPlayer(const QString& path);

    Places places_;
    QString executable_;
};
