// The player's desktop files in temporary XDG folders: what the three boxes of the settings dialog
// write, what is read back, what is removed (only the player's own), and Exec lines that survive
// executable paths with spaces, quotes and shell characters when the desktop really runs them.
#include "settings/ShellIntegration.h"

#include "settings/KeyFile.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

bool Installed(const char* tool) {
    return !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty();
}

class ShellIntegrationTest : public ::testing::Test {
protected:
    ShellIntegrationTest() {
        TestApplication<QCoreApplication>("shell_integration_tests");
        places = {home.filePath("data"), home.filePath("config"), {home.filePath("system-data")}};
        // The desktop tools this test runs look in the same folders.
        qputenv("XDG_DATA_HOME", places.dataHome.toUtf8());
        qputenv("XDG_CONFIG_HOME", places.configHome.toUtf8());
        qputenv("XDG_DATA_DIRS", home.filePath("system-data").toUtf8());
        qputenv("XDG_CONFIG_DIRS", home.filePath("system-config").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("DESKTOP_SESSION");
    }

    ShellIntegration Shell(const QString& executable = QStringLiteral("/opt/velloria/velloria")) const {
        return ShellIntegration(places, executable);
    }

    QTemporaryDir home;
    ShellIntegration::Places places;
};

TEST_F(ShellIntegrationTest, PlacesFollowTheEnvironmentAndIgnoreRelativeFolders) {
    EXPECT_EQ(ShellIntegration::FromEnvironment().dataHome, places.dataHome);
    EXPECT_EQ(ShellIntegration::FromEnvironment().configHome, places.configHome);
    qputenv("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(ShellIntegration::FromEnvironment().configHome, QDir::homePath() + "/.config");
}

TEST_F(ShellIntegrationTest, RunAtLoginWritesReadsAndRemovesTheAutostartEntry) {
    ShellIntegration shell = Shell();
    EXPECT_FALSE(shell.RunsAtLogin());
    shell.SetRunAtLogin(true);
    EXPECT_TRUE(shell.RunsAtLogin());
    const KeyFile entry = KeyFile::Read(places.configHome + "/autostart/velloria.desktop");
    EXPECT_EQ(entry.Value("Desktop Entry", "Exec"), "/opt/velloria/velloria");
    EXPECT_EQ(entry.Value("Desktop Entry", "Type"), "Application");
    shell.SetRunAtLogin(false);
    EXPECT_FALSE(shell.RunsAtLogin());
    EXPECT_FALSE(QFile::exists(shell.AutostartPath()));
}

TEST_F(ShellIntegrationTest, AnAutostartEntryOfSomeoneElseStaysAndAHiddenOneDoesNotCount) {
    ShellIntegration shell = Shell();
    const QByteArray own = "[Desktop Entry]\nType=Application\nName=Mine\nExec=velloria /FS\n";
    WriteAll(shell.AutostartPath(), own);
    EXPECT_TRUE(shell.RunsAtLogin());
    shell.SetRunAtLogin(false);
    EXPECT_EQ(ReadAll(shell.AutostartPath()), own);
    WriteAll(shell.AutostartPath(), own + "Hidden=true\n");
    EXPECT_FALSE(shell.RunsAtLogin());
}

TEST_F(ShellIntegrationTest, RegisteringReadsBackAsRegisteredThenAsDefault) {
    ShellIntegration shell = Shell();
    EXPECT_FALSE(shell.IsRegisteredFor().registered);
    shell.RegisterFileType(false);
    EXPECT_TRUE(shell.IsRegisteredFor().registered);
    EXPECT_FALSE(shell.IsRegisteredFor().isDefault);
    EXPECT_FALSE(QFile::exists(shell.MimeAppsPath()));
    shell.RegisterFileType(true);
    EXPECT_TRUE(shell.IsRegisteredFor().registered);
    EXPECT_TRUE(shell.IsRegisteredFor().isDefault);
    // Another copy of the player (another executable) is not this one's registration.
    EXPECT_FALSE(Shell("/usr/bin/velloria").IsRegisteredFor().registered);
    EXPECT_FALSE(Shell("/OPT/velloria/velloria").IsRegisteredFor().registered);
    shell.UnregisterFileType();
    EXPECT_FALSE(shell.IsRegisteredFor().registered);
    EXPECT_FALSE(shell.IsRegisteredFor().isDefault);
    EXPECT_FALSE(QFile::exists(shell.DesktopEntryPath()));
}

TEST_F(ShellIntegrationTest, TheDefaultsOfOtherProgramsAndOtherTypesStay) {
    ShellIntegration shell = Shell();
    const QByteArray before =
        "# kept\n[Added Associations]\naudio/x-mpegurl=vlc.desktop;\n\n"
        "[Default Applications]\naudio/x-mpegurl=vlc.desktop;\ntext/plain=gedit.desktop;\n";
    WriteAll(shell.MimeAppsPath(), before);
    shell.RegisterFileType(true);
    const KeyFile during = KeyFile::Read(shell.MimeAppsPath());
    EXPECT_EQ(during.Value("Default Applications", "audio/x-mpegurl"),
              "velloria-playlists.desktop;vlc.desktop;");
    EXPECT_EQ(during.Value("Default Applications", "audio/mpegurl"), "velloria-playlists.desktop;");
    EXPECT_EQ(during.Value("Default Applications", "text/plain"), "gedit.desktop;");
    EXPECT_EQ(during.Value("Added Associations", "audio/x-mpegurl"), "vlc.desktop;");
    shell.RegisterFileType(true); // once more: the player is named once
    EXPECT_EQ(KeyFile::Read(shell.MimeAppsPath()).Value("Default Applications", "audio/x-mpegurl"),
              "velloria-playlists.desktop;vlc.desktop;");
    shell.UnregisterFileType();
    EXPECT_EQ(ReadAll(shell.MimeAppsPath()), before);
}

// Another program's mimeapps.list is edited, not rewritten: a Latin-1 comment, CR LF line ends, a
// list without a ";" after its last item and a last line without an end all stay byte for byte;
// after registering and unregistering again the file is what it was. A link stays a link.
TEST_F(ShellIntegrationTest, MimeAppsListKeepsEveryByteThatIsNotThePlayers) {
    ShellIntegration shell = Shell();
    const QByteArray before = "# r\xe9glages de l'utilisateur\r\n[Default Applications]\r\n"
                              "audio/x-mpegurl=vlc.desktop\r\ntext/plain=gedit.desktop;kate.desktop";
    const QString real = home.filePath("dotfiles/mimeapps.list");
    WriteAll(real, before);
    QDir().mkpath(places.configHome);
    ASSERT_TRUE(QFile::link(real, shell.MimeAppsPath()));
    ASSERT_TRUE(shell.RegisterFileType(true));
    const QByteArray during = ReadAll(real);
    EXPECT_TRUE(during.startsWith("# r\xe9glages de l'utilisateur\r\n[Default Applications]\r\n"
                                  "audio/x-mpegurl=velloria-playlists.desktop;vlc.desktop\r\n"
                                  "text/plain=gedit.desktop;kate.desktop\r\n"))
        << during.toStdString();
    EXPECT_TRUE(during.endsWith("audio/mpegurl=velloria-playlists.desktop;")) << during.toStdString();
    EXPECT_EQ(during.count("\n"), during.count("\r\n"))
        << "every line ends in CR LF: " << during.toStdString();
    EXPECT_TRUE(QFileInfo(shell.MimeAppsPath()).isSymLink());
    ASSERT_TRUE(shell.UnregisterFileType());
    EXPECT_EQ(ReadAll(real), before);
    EXPECT_TRUE(QFileInfo(shell.MimeAppsPath()).isSymLink());
}

// An installed player is offered under its installed entry: registering writes no entry of the
// user's that would hide it (and removes one an earlier version wrote), only associations.
TEST_F(ShellIntegrationTest, AnInstalledPlayerIsRegisteredUnderItsInstalledEntry) {
    WriteAll(home.filePath("system-data/applications/velloria.desktop"),
             "[Desktop Entry]\nType=Application\nName=Velloria\nIcon=velloria\nExec=velloria %F\n");
    ShellIntegration shell = Shell();
    ASSERT_TRUE(shell.Installed());
    const QString legacy = places.dataHome + "/applications/velloria.desktop";
    WriteAll(legacy, "[Desktop Entry]\nType=Application\nExec=velloria %f\nX-Velloria-Written=true\n");
    EXPECT_FALSE(shell.IsRegisteredFor().registered);
    ASSERT_TRUE(shell.RegisterFileType(true));
    EXPECT_FALSE(QFile::exists(legacy));
    EXPECT_FALSE(QFile::exists(shell.DesktopEntryPath()));
    const KeyFile mimeApps = KeyFile::Read(shell.MimeAppsPath());
    for (const QString& type : ShellIntegration::PlaylistTypes()) {
        EXPECT_EQ(mimeApps.Value("Added Associations", type), "velloria.desktop;");
        EXPECT_EQ(mimeApps.Value("Default Applications", type), "velloria.desktop;");
    }
    EXPECT_TRUE(shell.IsRegisteredFor().registered);
    EXPECT_TRUE(shell.IsRegisteredFor().isDefault);
    ASSERT_TRUE(shell.UnregisterFileType());
    EXPECT_FALSE(shell.IsRegisteredFor().registered);
    EXPECT_FALSE(
        KeyFile::Read(shell.MimeAppsPath()).Value("Added Associations", "audio/x-mpegurl").has_value());
}

// The desktop's files are read as every other text file is: a pipe or a device named like one is no
// such file (nothing blocks, nothing fills the memory), and neither is a file past the size cap.
TEST_F(ShellIntegrationTest, OnlyRegularFilesOfSensibleSizeAreRead) {
    const QString fifo = home.filePath("fifo.list"), zero = home.filePath("zero.list"),
                  big = home.filePath("big.list");
    ASSERT_EQ(RunTool("mkfifo", {fifo}).exitCode, 0);
    ASSERT_TRUE(QFile::link("/dev/zero", zero));
    WriteAll(big, "[Default Applications]\n" + QByteArray(KeyFile::MaxBytes, '#'));
    for (const QString& path : {fifo, zero, big}) {
        const KeyFile file = KeyFile::Read(path);
        EXPECT_FALSE(file.Exists()) << path.toStdString();
        EXPECT_FALSE(file.Value("Default Applications", "audio/x-mpegurl").has_value());
    }
}

TEST_F(ShellIntegrationTest, AForeignDesktopEntryOfTheSameNameIsNotRemoved) {
    ShellIntegration shell = Shell();
    const QByteArray foreign = "[Desktop Entry]\nType=Application\nName=Velloria\nExec=velloria %f\n"
                               "MimeType=audio/x-mpegurl;\n";
    WriteAll(shell.DesktopEntryPath(), foreign);
    EXPECT_FALSE(shell.IsRegisteredFor().registered);
    shell.UnregisterFileType();
    EXPECT_EQ(ReadAll(shell.DesktopEntryPath()), foreign);
}

TEST_F(ShellIntegrationTest, TheDesktopSeesThePlayerAsTheDefault) {
    if (!Installed("xdg-mime")) GTEST_SKIP() << "xdg-mime is not installed";
    // xdg-mime counts a default only when its program exists.
    const QString executable = home.filePath("bin/velloria");
    WriteAll(executable, "#!/bin/sh\n");
    QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ShellIntegration shell = Shell(executable);
    WriteAll(places.dataHome + "/applications/other.desktop",
             "[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=audio/x-mpegurl;\n");
    WriteAll(shell.MimeAppsPath(), "[Default Applications]\naudio/x-mpegurl=other.desktop;\n");
    shell.RegisterFileType(true);
    for (const QString& type : ShellIntegration::PlaylistTypes()) {
        const ToolRun query = RunTool("xdg-mime", {"query", "default", type});
        EXPECT_EQ(query.out.trimmed(), "velloria-playlists.desktop")
            << type.toStdString() << query.err.toStdString();
    }
    shell.UnregisterFileType();
    EXPECT_EQ(RunTool("xdg-mime", {"query", "default", "audio/x-mpegurl"}).out.trimmed(), "other.desktop");
}

TEST_F(ShellIntegrationTest, ExecLinesQuoteAndEscapeTheExecutable) {
    // Quotes only where a reserved character needs them; Exec's own escapes inside double quotes (\" \` \$
    // \\), "%%" for a percent sign, then the key-file string escapes on top (every backslash doubled, control
    // characters spelt out).
    const struct {
        const char* executable;
        const char* exec;
    } cases[] = {
        {"/usr/bin/velloria", "/usr/bin/velloria"},
        {"/opt/100%/velloria", "/opt/100%%/velloria"},
        {"/opt/my player/velloria", R"("/opt/my player/velloria")"},
        {R"(/opt/"q"/velloria)", R"("/opt/\\"q\\"/velloria")"},
        {"/opt/$HOME/`id`/velloria", R"("/opt/\\$HOME/\\`id\\`/velloria")"},
        {R"(/opt/back\slash/velloria)", R"("/opt/back\\\\slash/velloria")"},
        {"/opt/100% sure/velloria", R"("/opt/100%% sure/velloria")"},
        {"/opt/line\nbreak/velloria", R"("/opt/line\nbreak/velloria")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Shell(QString::fromUtf8(c.executable)).ExeCommand(), QString::fromUtf8(c.exec))
            << c.executable;
}

// Executable paths that a naive Exec line would split, expand or run as a command.
class AwkwardExecutableTest : public ShellIntegrationTest,
                              public ::testing::WithParamInterface<const char*> {};

TEST_P(AwkwardExecutableTest, TheDesktopRunsExactlyThisExecutableWithThePlaylist) {
    if (!Installed("gio") || !Installed("desktop-file-validate"))
        GTEST_SKIP() << "gio or desktop-file-validate is not installed";
    // A stand-in for the player at the awkward path: it writes its own path and its arguments.
    const QString folder = home.filePath(QString::fromUtf8(GetParam()));
    const QString executable = folder + "/velloria";
    const QString record = home.filePath("arguments.txt");
    WriteAll(executable, "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > '" + record.toUtf8() + "'\n");
    QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ShellIntegration shell = Shell(executable);
    shell.RegisterFileType(false);
    shell.SetRunAtLogin(true);
    ASSERT_TRUE(shell.IsRegisteredFor().registered);

    for (const QString& entry : {shell.DesktopEntryPath(), shell.AutostartPath()}) {
        const ToolRun validate = RunTool("desktop-file-validate", {entry});
        EXPECT_EQ(validate.exitCode, 0) << validate.out.toStdString() << validate.err.toStdString();
    }
    const QString playlist = home.filePath("my list.m3u");
    WriteAll(playlist, "#EXTM3U\n");
    const ToolRun launch = RunTool("gio", {"launch", shell.DesktopEntryPath(), playlist});
    ASSERT_EQ(launch.exitCode, 0) << launch.err.toStdString();
    ASSERT_TRUE(SpinUntil([&] { return ReadAll(record).endsWith(".m3u\n"); }));
    EXPECT_EQ(QString::fromUtf8(ReadAll(record)), executable + "\n" + playlist + "\n");
}

INSTANTIATE_TEST_SUITE_P(Paths, AwkwardExecutableTest,
                         ::testing::Values("plain", "with space", "with \"double\" and 'single' quotes",
                                           "dollar $HOME and `id` back quotes", "back\\slash",
                                           "semicolon; ampersand & pipe |"));

} // namespace
