/*
 * Reads and writes the desktop files that start the player at login and offer it for playlists.
 * The path methods build file names from places_, and EntryText with ExeCommand produces the
 * entries that go there. RunsAtLogin and IsRegisteredFor keep no state of their own but read the
 * files anew, so they also see changes made by other programs. Installed decides the route for
 * playlists: an association in mimeapps.list under the installed id, or an entry file under the
 * player's own id. Before a file is removed, WrittenByPlayer must find the mark that EntryText put
 * into it.
 */
#include "settings/ShellIntegration.h"

#include "base/AtomicFile.h"
#include "base/TextTable.h"
#include "base/XdgFolder.h"
#include "settings/KeyFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

const QString EntryGroup = QStringLiteral("Desktop Entry");
const QString DefaultsGroup = QStringLiteral("Default Applications");
const QString AddedGroup = QStringLiteral("Added Associations");
// Marks the entries the player wrote itself; an entry without it belongs to someone else.
const QString WrittenKey = QStringLiteral("X-Velloria-Written");

bool WriteFile(const QString& path, const QByteArray& text) {
    // The folder may not exist yet, for example autostart in a new account. The result of mkpath
    // is not looked at; callers get the result of the write.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::Write(path, text);
}

// Removes the file when it is there; false when it stays.
bool RemoveFile(const QString& path) {
    return !QFileInfo::exists(path) || QFile::remove(path);
}

} // namespace

ShellIntegration::Places ShellIntegration::FromEnvironment() {
    QStringList dataDirs;
    // Empty and relative parts are dropped, and the two standard folders step in when nothing is
    // left. "share::/opt/share" gives just /opt/share.
    for (const QString& dir : qEnvironmentVariable("XDG_DATA_DIRS").split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(dir)) dataDirs << dir;
    if (dataDirs.isEmpty()) dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
    return {XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")),
            XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config")), dataDirs};
}

ShellIntegration::ShellIntegration(Places places, QString executable)
    : places_(std::move(places)), executable_(std::move(executable)) {}

const QStringList& ShellIntegration::PlaylistTypes() {
    static const QStringList types{QStringLiteral("audio/x-mpegurl"), QStringLiteral("audio/mpegurl")};
    return types;
}

QString ShellIntegration::InstalledId() {
    return QStringLiteral("velloria.desktop");
}

QString ShellIntegration::OwnId() {
    return QStringLiteral("velloria-playlists.desktop");
}

bool ShellIntegration::Installed() const {
    // The user's own dataHome is not searched here, so an entry at LegacyEntryPath, which has the
    // same file id, does not by itself make the player count as installed.
    for (const QString& dir : places_.dataDirs)
        if (QFileInfo(dir + QStringLiteral("/applications/") + InstalledId()).isFile()) return true;
    return false;
}

QString ShellIntegration::EntryId() const {
    return Installed() ? InstalledId() : OwnId();
}

QString ShellIntegration::AutostartPath() const {
    return places_.configHome + QStringLiteral("/autostart/") + InstalledId();
}

QString ShellIntegration::DesktopEntryPath() const {
    return places_.dataHome + QStringLiteral("/applications/") + OwnId();
}

QString ShellIntegration::LegacyEntryPath() const {
    return places_.dataHome + QStringLiteral("/applications/") + InstalledId();
}

QString ShellIntegration::MimeAppsPath() const {
    return places_.configHome + QStringLiteral("/mimeapps.list");
}

QString ShellIntegration::ExeCommand() const {
    // A path with a character the Exec rules reserve goes in double quotes, with a backslash before
    // " ` $ and \ inside them; other paths stay bare, as simpler readers of desktop entries expect.
    // "%" is doubled as it would start a field code. The value as a whole is then a key-file
    // string, whose own escapes double every backslash again and spell out control characters.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // The four characters that get a backslash below are all in the reserved set, so a backslash
    // escape occurs only inside quotes. A "%" alone does not ask for quotes: /opt/50% becomes
    // /opt/50%%.
    const bool quote = std::any_of(executable_.begin(), executable_.end(),
                                   [](QChar c) { return reserved.contains(c) || c.unicode() < 0x20; });
    QString argument;
    for (const QChar c : executable_) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            argument += QLatin1Char('\\');
        if (c == QLatin1Char('%')) argument += QLatin1Char('%');
        argument += c;
    }
    // The quotes go on after the escaping loop, which would otherwise escape them too. The path
    // /opt/My $App is now "/opt/My \$App", and the loop below turns it into "/opt/My \\$App".
    if (quote) argument = QLatin1Char('"') + argument + QLatin1Char('"');
    QString value;
    for (const QChar c : argument) {
        switch (c.unicode()) {
        case '\\':
            value += QStringLiteral("\\\\");
            break;
        case '\n':
            value += QStringLiteral("\\n");
            break;
        case '\t':
            value += QStringLiteral("\\t");
            break;
        case '\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
        }
    }
    return value;
}

QString ShellIntegration::EntryText(bool autostart) const {
    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nIcon=velloria\n")
                       .arg(Text(autostart ? 50 : 53));
    if (autostart) {
        text += QStringLiteral("Exec=%1\n").arg(ExeCommand());
    } else {
        // The three texts go in with one arg call, which fills the markers in a single pass. With
        // chained calls, a path holding "%3" would have that part replaced by the playlist types.
        // The %f is no marker and stays for the desktop to fill with the chosen file.
        text +=
            QStringLiteral("GenericName=%1\nExec=%2 %f\nMimeType=%3;\nCategories=AudioVideo;Audio;Player;\n")
                .arg(Text(56), ExeCommand(), PlaylistTypes().join(u';'));
    }
    // Here arg applies to the literal alone, not to the text before it, so a "%" in the
    // executable's path is left as it is. The line it fills is the mark that WrittenByPlayer looks
    // for.
    return text + QStringLiteral("Terminal=false\n%1=true\n").arg(WrittenKey);
}

bool ShellIntegration::WrittenByPlayer(const QString& path) {
    return KeyFile::Read(path).Value(EntryGroup, WrittenKey) == QStringLiteral("true");
}

bool ShellIntegration::RunsAtLogin() const {
    // An entry hidden by the user or the desktop's session settings does not start anything.
    const KeyFile entry = KeyFile::Read(AutostartPath());
    // A missing Hidden key counts as not hidden, since an empty optional differs from "true".
    return entry.Exists() && entry.Value(EntryGroup, QStringLiteral("Hidden")) != QStringLiteral("true");
}

bool ShellIntegration::SetRunAtLogin(bool on) {
    // Switching on replaces whatever entry is there, also a hidden one; the new text has no Hidden
    // key, so RunsAtLogin then says true.
    if (on) return WriteFile(AutostartPath(), EntryText(true).toUtf8());
    // An entry without the player's mark is left in place, and that counts as success.
    return !WrittenByPlayer(AutostartPath()) || RemoveFile(AutostartPath());
}

ShellIntegration::Registration ShellIntegration::IsRegisteredFor() const {
    Registration result;
    const QString id = EntryId();
    const KeyFile mimeApps = KeyFile::Read(MimeAppsPath());
    auto listed = [&](const QString& group) {
        // The first playlist type stands for both, as RegisterFileType writes the same id for the
        // two of them.
        return KeyFile::ListItems(mimeApps.Value(group, PlaylistTypes().first()).value_or(QString()));
    };
    if (Installed()) {
        // The installed entry takes playlists; registering names it for them in mimeapps.list.
        result.registered = listed(AddedGroup).contains(id);
    } else {
        const KeyFile entry = KeyFile::Read(DesktopEntryPath());
        const QStringList types =
            KeyFile::ListItems(entry.Value(EntryGroup, QStringLiteral("MimeType")).value_or(QString()));
        // The command must equal what EntryText would write now. An entry naming the executable at
        // another path therefore reads as not registered, and registering again rewrites it.
        result.registered =
            types.contains(PlaylistTypes().first()) &&
            entry.Value(EntryGroup, QStringLiteral("Exec")) == ExeCommand() + QStringLiteral(" %f");
    }
    // The first program in the list is the default; the player further down is merely a later
    // choice.
    const QStringList programs = listed(DefaultsGroup);
    result.isDefault = !programs.isEmpty() && programs.first() == id;
    return result;
}

bool ShellIntegration::RegisterFileType(bool makeDefault) {
    const QString id = EntryId();
    KeyFile mimeApps = KeyFile::Read(MimeAppsPath());
    bool changed = false, written = true;
    if (Installed()) {
        // An entry of earlier versions under the installed entry's id would hide the installed one.
        if (WrittenByPlayer(LegacyEntryPath())) written = RemoveFile(LegacyEntryPath());
        for (const QString& type : PlaylistTypes())
            mimeApps.SetValue(
                AddedGroup, type,
                KeyFile::ListWithFirst(mimeApps.Value(AddedGroup, type).value_or(QString()), id));
        changed = true;
    } else {
        // This entry names the playlist types in its MimeType line, so mimeapps.list needs no
        // change unless the player is also to be the default.
        written = WriteFile(DesktopEntryPath(), EntryText(false).toUtf8());
    }
    if (makeDefault) {
        // The player goes first; programs named after it stay as the desktop's next choices.
        for (const QString& type : PlaylistTypes())
            mimeApps.SetValue(
                DefaultsGroup, type,
                KeyFile::ListWithFirst(mimeApps.Value(DefaultsGroup, type).value_or(QString()), id));
        changed = true;
    }
    // The write stands before "&& written" so that it is tried even when an earlier step failed;
    // the other way round, the short circuit would skip it. The result still reports the earlier
    // failure.
    if (changed) written = WriteFile(MimeAppsPath(), mimeApps.Text()) && written;
    return written;
}

bool ShellIntegration::UnregisterFileType() {
    bool removed = true;
    // Both places are cleared whatever the install state is now, since the player may have been
    // registered before it was installed. RemoveFile comes first in the "&&" so that a failure on
    // one path does not spare the other.
    for (const QString& path : {DesktopEntryPath(), LegacyEntryPath()})
        if (WrittenByPlayer(path)) removed = RemoveFile(path) && removed;
    KeyFile mimeApps = KeyFile::Read(MimeAppsPath());
    bool changed = false;
    for (const QString& group : {AddedGroup, DefaultsGroup}) {
        for (const QString& type : PlaylistTypes()) {
            const std::optional<QString> value = mimeApps.Value(group, type);
            if (!value) continue;
            QString rest = *value;
            for (const QString& id : {InstalledId(), OwnId()})
                rest = KeyFile::ListWithout(rest, id);
            // Comparing the items rather than the text leaves a value alone when the player is not
            // in it, even if ListWithout formats the list differently. If no value changes,
            // mimeapps.list is not written at all.
            if (KeyFile::ListItems(rest) == KeyFile::ListItems(*value)) continue;
            changed = true;
            // A list that held nothing but the player loses its key instead of staying as an empty
            // value. From "velloria.desktop;other.desktop;" the other program remains and the key
            // is kept.
            if (KeyFile::ListItems(rest).isEmpty())
                mimeApps.RemoveKey(group, type);
            else
                mimeApps.SetValue(group, type, rest);
        }
    }
    if (changed) removed = WriteFile(MimeAppsPath(), mimeApps.Text()) && removed;
    return removed;
}
