#include "settings/ShellIntegration.h"

#include "base/AtomicFile.h"
#include "base/TextTable.h"
#include "settings/KeyFile.h"

#include <QDir>
#include <QFile>
#include <algorithm>

namespace {

const QString EntryGroup = QStringLiteral("Desktop Entry");
const QString DefaultsGroup = QStringLiteral("Default Applications");
// Marks the entries the player wrote itself; an entry without it belongs to someone else.
const QString WrittenKey = QStringLiteral("X-Velloria-Written");

// A folder from the environment; relative values count as unset, as the base directory
// specification says.
QString XdgFolder(const char* variable, const QString& fallback) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback;
}

bool WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return AtomicFile::Write(path, text);
}

} // namespace

ShellIntegration::Places ShellIntegration::FromEnvironment() {
    return {XdgFolder("XDG_DATA_HOME", QStringLiteral("/.local/share")),
            XdgFolder("XDG_CONFIG_HOME", QStringLiteral("/.config"))};
}

ShellIntegration::ShellIntegration(Places places, QString executable)
    : places_(std::move(places)), executable_(std::move(executable)) {}

const QStringList& ShellIntegration::PlaylistTypes() {
    static const QStringList types{QStringLiteral("audio/x-mpegurl"), QStringLiteral("audio/mpegurl")};
    return types;
}

QString ShellIntegration::DesktopId() {
    return QStringLiteral("velloria.desktop");
}

QString ShellIntegration::AutostartPath() const {
    return places_.configHome + QStringLiteral("/autostart/") + DesktopId();
}

QString ShellIntegration::DesktopEntryPath() const {
    return places_.dataHome + QStringLiteral("/applications/") + DesktopId();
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
    const bool quote = std::any_of(executable_.begin(), executable_.end(),
                                   [](QChar c) { return reserved.contains(c) || c.unicode() < 0x20; });
    QString argument;
    for (const QChar c : executable_) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            argument += QLatin1Char('\\');
        if (c == QLatin1Char('%')) argument += QLatin1Char('%');
        argument += c;
    }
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
    QString text =
        QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\n").arg(Text(autostart ? 50 : 53));
    if (autostart) {
        text += QStringLiteral("Exec=%1\n").arg(ExeCommand());
    } else {
        text += QStringLiteral("Exec=%1 %f\nMimeType=%2\nCategories=AudioVideo;Audio;Player;\n")
                    .arg(ExeCommand(), KeyFile::ListValue(PlaylistTypes()));
    }
    return text + QStringLiteral("Terminal=false\n%1=true\n").arg(WrittenKey);
}

bool ShellIntegration::WrittenByPlayer(const QString& path) {
    return KeyFile::Read(path).Value(EntryGroup, WrittenKey) == QStringLiteral("true");
}

bool ShellIntegration::RunsAtLogin() const {
    // An entry hidden by the user or the desktop's session settings does not start anything.
    const KeyFile entry = KeyFile::Read(AutostartPath());
    return entry.Exists() && entry.Value(EntryGroup, QStringLiteral("Hidden")) != QStringLiteral("true");
}

void ShellIntegration::SetRunAtLogin(bool on) {
    if (on) {
        WriteFile(AutostartPath(), EntryText(true).toUtf8());
    } else if (WrittenByPlayer(AutostartPath())) {
        QFile::remove(AutostartPath());
    }
}

ShellIntegration::Registration ShellIntegration::IsRegisteredFor() const {
    Registration result;
    const KeyFile entry = KeyFile::Read(DesktopEntryPath());
    if (!entry.Exists()) return result;
    const QStringList types =
        KeyFile::ListItems(entry.Value(EntryGroup, QStringLiteral("MimeType")).value_or(QString()));
    result.registered =
        types.contains(PlaylistTypes().first()) &&
        entry.Value(EntryGroup, QStringLiteral("Exec")) == ExeCommand() + QStringLiteral(" %f");
    const std::optional<QString> defaults =
        KeyFile::Read(MimeAppsPath()).Value(DefaultsGroup, PlaylistTypes().first());
    const QStringList programs = KeyFile::ListItems(defaults.value_or(QString()));
    result.isDefault = !programs.isEmpty() && programs.first() == DesktopId();
    return result;
}

void ShellIntegration::RegisterFileType(bool makeDefault) {
    if (!WriteFile(DesktopEntryPath(), EntryText(false).toUtf8()) || !makeDefault) return;
    KeyFile mimeApps = KeyFile::Read(MimeAppsPath());
    for (const QString& type : PlaylistTypes()) {
        // The player goes first; programs named after it stay as the desktop's next choices.
        QStringList programs = KeyFile::ListItems(mimeApps.Value(DefaultsGroup, type).value_or(QString()));
        programs.removeAll(DesktopId());
        programs.prepend(DesktopId());
        mimeApps.SetValue(DefaultsGroup, type, KeyFile::ListValue(programs));
    }
    WriteFile(MimeAppsPath(), mimeApps.Text());
}

void ShellIntegration::UnregisterFileType() {
    if (WrittenByPlayer(DesktopEntryPath())) QFile::remove(DesktopEntryPath());
    KeyFile mimeApps = KeyFile::Read(MimeAppsPath());
    bool changed = false;
    for (const QString& type : PlaylistTypes()) {
        const std::optional<QString> value = mimeApps.Value(DefaultsGroup, type);
        if (!value) continue;
        QStringList programs = KeyFile::ListItems(*value);
        if (programs.removeAll(DesktopId()) == 0) continue;
        changed = true;
        if (programs.isEmpty())
            mimeApps.RemoveKey(DefaultsGroup, type);
        else
            mimeApps.SetValue(DefaultsGroup, type, KeyFile::ListValue(programs));
    }
    if (changed) WriteFile(MimeAppsPath(), mimeApps.Text());
}
