// The real player under Xvfb, driven like a user with xdotool: the folder dialog adds a generated
// folder, a double click plays a song, and a screenshot of the playing window is kept.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

QString Exec(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

bool WaitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > milliseconds) return false;
        QThread::msleep(100);
    }
    return true;
}

// The X server accepts clients. A busy machine may start the player before the virtual server
// takes connections; the player would then end at once for want of a display.
bool DisplayAnswers() {
    QProcess probe;
    probe.start(QStringLiteral("xdpyinfo"), {});
    return probe.waitForFinished(5000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// Windows whose name matches `name`: the visible ones, or with `visibleOnly` false also the
// unmapped ones (a window manager unmaps a minimized window).
QStringList Windows(const QString& name, bool visibleOnly) {
    QStringList arguments{"search", "--name", name};
    if (visibleOnly) arguments.insert(1, QStringLiteral("--onlyvisible"));
    return Exec(QStringLiteral("xdotool"), arguments).split(u'\n', Qt::SkipEmptyParts);
}

QStringList VisibleWindows(const QString& name) {
    return Windows(name, true);
}

QString WindowName(const QString& id) {
    return Exec(QStringLiteral("xdotool"), {"getwindowname", id});
}

QRect WindowGeometry(const QString& id) {
    const QString shell = Exec(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", id});
    auto value = [&](const char* key) {
        const QRegularExpression re(QStringLiteral("%1=(-?\\d+)").arg(QLatin1String(key)));
        return re.match(shell).captured(1).toInt();
    };
    return QRect(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
}

// The main window: the "Velloria" window that is taller than the splash window. Once playback
// started by itself at start-up, the window is minimized, so `visibleOnly` false finds it in that
// state too.
QString MainWindow(bool visibleOnly = true) {
    for (const QString& id : Windows(QStringLiteral("^Velloria$|\\.wav$"), visibleOnly))
        if (WindowGeometry(id).height() > 300) return id;
    return {};
}

void Tone(const QString& path, int hertz) {
    Exec(QStringLiteral("sox"),
         {"-n", "-r", "44100", "-c", "2", path, "synth", "30", "sine", QString::number(hertz), "vol", "0.3"});
}

// A picture of the whole screen, kept in the artefacts folder; returns its path.
QString Screenshot(const QString& name) {
    const QString artefacts = qEnvironmentVariable("VELLORIA_ARTEFACTS", QDir::tempPath());
    QDir().mkpath(artefacts);
    const QString shot = artefacts + u'/' + name;
    QFile::remove(shot);
    Exec(QStringLiteral("import"), {"-window", "root", shot});
    return shot;
}

class PlayerE2ETest : public ::testing::Test {
protected:
    // Starts the real player with a base folder of its own and `arguments`, in `workingFolder`
    // (default: the test's own), and waits for its main window: empty when the player shows the
    // failure window instead (the sound engine cannot be loaded).
    QString StartPlayer(const QStringList& arguments, const QString& workingFolder = QString()) {
        player.setProgram(qEnvironmentVariable("VELLORIA_BIN") + "/velloria");
        player.setArguments(QStringList{"/BASE=" + dir.filePath(QStringLiteral("base")), "/NOVERWARN"} +
                            arguments);
        // Its output goes to a file, read when it ends early: a start refused by the display says so.
        const QString log = dir.filePath(QStringLiteral("player.log"));
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.setStandardOutputFile(log);
        if (!workingFolder.isEmpty()) player.setWorkingDirectory(workingFolder);
        // Under AddressSanitizer the X11 keyboard library's strndup reads its unterminated input in a
        // way the strict string checks reject; that check is switched off for the player's process only.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (environment.contains(QStringLiteral("ASAN_OPTIONS")))
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                   QStringLiteral(":strict_string_checks=0"));
        player.setProcessEnvironment(environment);
        QString main;
        // A player that ends before any window showed because the display refused it (a virtual
        // server that has just come up on a busy machine can refuse its first clients, and Qt says
        // "could not connect to display") is started once more; any other end counts, a crash
        // above all.
        for (int attempt = 0; attempt < 2 && main.isEmpty(); ++attempt) {
            EXPECT_TRUE(WaitFor(DisplayAnswers, 30000)) << "the X server takes no clients";
            player.start();
            EXPECT_TRUE(player.waitForStarted());
            bool ended = false;
            const bool shown = WaitFor(
                [&] {
                    if (!(main = MainWindow(false)).isEmpty() || !VisibleWindows("^Info\\.\\.\\.$").isEmpty())
                        return true;
                    ended = player.waitForFinished(0);
                    return ended;
                },
                60000);
            if (shown && !ended) return main;
            if (!ended) break;
            QFile logFile(log);
            const QByteArray output = logFile.open(QIODevice::ReadOnly) ? logFile.readAll() : QByteArray();
            std::fprintf(stderr, "the player ended before any window showed (exit %d):\n%s\n",
                         player.exitCode(), output.constData());
            if (!output.contains("could not connect to display")) break;
        }
        ADD_FAILURE() << "neither the main window nor the failure window appeared";
        return main;
    }
    ~PlayerE2ETest() override {
        if (player.state() != QProcess::NotRunning) {
            player.terminate();
            if (!player.waitForFinished(10000)) {
                player.kill();
                player.waitForFinished();
            }
        }
    }
    QTemporaryDir dir;
    QProcess player;
};

} // namespace

TEST_F(PlayerE2ETest, AddAFolderPlayASongByDoubleClickAndKeepAScreenshot) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs under xvfb-run";
    // A folder of two songs, with a name no other entry of its parent begins with.
    const QString music = dir.filePath(QStringLiteral("e2emusic"));
    QDir().mkpath(music);
    Tone(music + "/one.wav", 440);
    Tone(music + "/two.wav", 660);
    ASSERT_TRUE(QFile::exists(music + "/two.wav")) << "sox makes the songs";

    QString main = StartPlayer({});
    if (HasFailure()) return;
    if (main.isEmpty())
        GTEST_SKIP() << "the player shows the failure window: the sound engine cannot be loaded";

    // "Add directory..." by its key, the folder typed into the dialog.
    Exec("xdotool", {"windowfocus", "--sync", main});
    Exec("xdotool", {"key", "ctrl+Insert"});
    QString dialog;
    ASSERT_TRUE(WaitFor(
        [&] { return !(dialog = VisibleWindows("^Add directory\\.\\.\\.$").value(0)).isEmpty(); }, 15000));
    Exec("xdotool", {"windowfocus", "--sync", dialog});
    Exec("xdotool", {"type", "--delay", "15", music});
    // The first Return may only take the completer's suggestion; the dialog closes on the next.
    for (int i = 0; i < 3 && !VisibleWindows("^Add directory\\.\\.\\.$").isEmpty(); ++i) {
        QThread::msleep(600);
        Exec("xdotool", {"key", "Return"});
        QThread::msleep(600);
    }
    ASSERT_TRUE(VisibleWindows("^Add directory\\.\\.\\.$").isEmpty()) << "the folder dialog stays open";

    // The playlist shows "» folder", "one.wav", "two.wav". Its rows start 32 pixels below the
    // menu bar; their height follows the font, so the double clicks go from below the third row
    // upwards until the second song plays.
    const QRect window = WindowGeometry(main = MainWindow());
    const int menuBar = window.height() - 394;
    const int listTop = menuBar + 32 + 2;
    // Automatic playback may have started the first song already; the double click on the second
    // one ends it with a crossfade, and then the caption shows the second song.
    const QString before = WindowName(main);
    bool clicked = false;
    for (int y = 65; y >= 20 && !clicked; y -= 3) {
        Exec("xdotool", {"mousemove", "--window", main, "60", QString::number(listTop + y), "click",
                         "--repeat", "2", "--delay", "60", "1"});
        clicked = WaitFor([&] { return WindowName(main) != before; }, 700);
    }
    const bool playing = clicked && WaitFor([&] { return WindowName(main) == "two.wav"; }, 30000);
    if (!playing) Screenshot(QStringLiteral("e2e-not-playing.png"));
    ASSERT_TRUE(playing) << "the window caption never showed the song; it reads "
                         << WindowName(main).toStdString();

    // Let the playback clock show the time on the title line, then keep the picture.
    QThread::msleep(2500);
    EXPECT_TRUE(QFile::exists(Screenshot(QStringLiteral("e2e-playing.png"))));
    EXPECT_EQ(WindowName(main), "two.wav");
}

TEST_F(PlayerE2ETest, APlainPlaylistOnTheCommandLinePlaysItsFirstSongFromItsOwnFolder) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "runs under xvfb-run";
    // Songs named relative to the playlist file; the player is started in another folder, as a
    // desktop launcher starts it.
    const QString lists = dir.filePath(QStringLiteral("lists"));
    QDir().mkpath(lists + "/songs");
    Tone(lists + "/songs/first.wav", 440);
    Tone(lists + "/songs/second.wav", 550);
    Tone(lists + "/songs/last.wav", 660);
    ASSERT_TRUE(QFile::exists(lists + "/songs/last.wav")) << "sox makes the songs";
    QFile list(lists + "/mix.m3u");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("#EXTM3U\nsongs/first.wav\nsongs/second.wav\nsongs/last.wav\n");
    list.close();

    QString main = StartPlayer({list.fileName()}, QDir::rootPath());
    if (HasFailure()) return;
    if (main.isEmpty())
        GTEST_SKIP() << "the player shows the failure window: the sound engine cannot be loaded";
    const bool first = WaitFor([&] { return WindowName(main = MainWindow(false)) == "first.wav"; }, 30000);
    if (!first) Screenshot(QStringLiteral("e2e-plain-playlist.png"));
    EXPECT_TRUE(first) << "the window caption reads " << WindowName(main).toStdString();
}
