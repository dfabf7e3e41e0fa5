// The real player driven by other programs: "velloria --send", gdbus and playerctl against the
// running executable (under a virtual X server and a private session bus).
#include "Fixtures.h"
#include "support/QtPrinters.h"
#include "support/RunningPlayer.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

QCoreApplication& App() {
    return TestApplication<QCoreApplication>("remote_process_tests");
}

class RemoteProcess : public ::testing::Test, protected PlayerFolder {
protected:
    RemoteProcess() {
        App();
        for (const char* name : {"one.wav", "two.wav"})
            fixtures::writeWav(Path(QLatin1String(name)).toStdString(), fixtures::Tone{20.0});
        Write(QStringLiteral("velloria.ini"), "OutputMode=1\r\nRepeatMode=1\r\nVolume=200\r\n");
        Write(QStringLiteral("velloria.m3u"), (Path(QStringLiteral("one.wav")) + QStringLiteral("\r\n") +
                                               Path(QStringLiteral("two.wav")) + QStringLiteral("\r\n"))
                                                  .toUtf8());
    }
    static ToolRun Send(const char* command) {
        return RunTool(PlayerExecutable(), {QStringLiteral("--send"), QLatin1String(command)});
    }
    static ToolRun Ctl(const QStringList& arguments) {
        return RunTool(QStringLiteral("playerctl"),
                       QStringList{QStringLiteral("-p"), QStringLiteral("velloria")} + arguments);
    }
    // How many programs own or wait for the message port's name.
    static int PortOwners() {
        const ToolRun run =
            RunTool(QStringLiteral("gdbus"),
                    {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                     QStringLiteral("org.freedesktop.DBus"), QStringLiteral("--object-path"),
                     QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
                     QStringLiteral("org.freedesktop.DBus.ListQueuedOwners"),
                     QStringLiteral("org.velloria.Velloria023Msg")});
        return int(run.out.count(QStringLiteral("':")));
    }
    static QString Url() {
        return Ctl({QStringLiteral("metadata"), QStringLiteral("xesam:url")}).out.trimmed();
    }
};

TEST_F(RemoteProcess, OtherProgramsDriveTheRunningPlayer) {
    RunningPlayer player(dir.path());
    ASSERT_TRUE(player.Start()) << player.Output().toStdString();
    // Commands that arrive while the start-up still loads or opens a song are dropped, as while any
    // other operation runs: wait until the first song plays.
    ASSERT_TRUE(SpinUntil(
        [] { return Ctl({QStringLiteral("status")}).out.trimmed() == QLatin1String("Playing"); }, 30000))
        << player.Output().toStdString();

    // The next song, by a posted command and by a media key's MPRIS call (repeat all wraps).
    const QString first = Url();
    ASSERT_TRUE(first.endsWith(QLatin1String(".wav"))) << first.toStdString();
    // The song that follows `url`, as one reading shows it (a reading during a song change finds
    // no song at all).
    auto songAfter = [](const QString& url) {
        QString now;
        SpinUntil(
            [&] {
                now = Url();
                return now.endsWith(QLatin1String(".wav")) && now != url;
            },
            30000);
        return now;
    };
    ToolRun run = Send("204");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString second = songAfter(first);
    ASSERT_TRUE(second.endsWith(QLatin1String(".wav"))) << second.toStdString();
    EXPECT_EQ(Ctl({QStringLiteral("next")}).exitCode, 0);
    EXPECT_EQ(songAfter(second), first);

    run = Send("401"); // repeat single
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    run = Send("999");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(Ctl({QStringLiteral("volume"), QStringLiteral("0.5")}).exitCode, 0);
    EXPECT_EQ(Ctl({QStringLiteral("volume")}).out.trimmed(), QStringLiteral("0.501961"));

    ASSERT_EQ(player.Stop(SIGTERM), 0) << player.Output().toStdString();
    const QString settings = Read(QStringLiteral("velloria.ini"));
    EXPECT_TRUE(settings.contains(QStringLiteral("RepeatMode=0"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("Volume=128"))) << settings.toStdString();

    run = Send("204"); // nobody listens any more
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("No Velloria player is running"))) << run.err.toStdString();
}

// Songs named to a second start of the executable, from another folder, go to the running player,
// which plays the first of them; a name that is not UTF-8 keeps its bytes on the way. A command line
// with a switch keeps its meaning: a player of its own starts (and queues for the message port).
TEST_F(RemoteProcess, ASecondStartHandsItsSongsToTheRunningPlayer) {
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("music/sub"))));
    const std::string music = Path(QStringLiteral("music")).toStdString();
    fixtures::writeWav(music + "/sub/three.wav", fixtures::Tone{20.0});
    fixtures::writeWav(music + "/odd\xff.wav", fixtures::Tone{20.0});
    RunningPlayer player(dir.path());
    ASSERT_TRUE(player.Start()) << player.Output().toStdString();
    ASSERT_TRUE(SpinUntil(
        [] { return Ctl({QStringLiteral("status")}).out.trimmed() == QLatin1String("Playing"); }, 30000))
        << player.Output().toStdString();

    const ToolRun run =
        RunTool(QStringLiteral("sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("cd \"$1\" && exec \"$0\" sub/three.wav \"$(printf 'odd\\377.wav')\""),
                 PlayerExecutable(), Path(QStringLiteral("music"))});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(SpinUntil([] { return Url().endsWith(QLatin1String("/music/sub/three.wav")); }, 30000))
        << Url().toStdString();

    // A second player, with its own files, as a desktop without "/BASE=" starts it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), Path(QStringLiteral("config")));
    // As for the first player (RunningPlayer): the X11 keyboard library trips the strict string check.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":strict_string_checks=0"));
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("config/velloria"))));
    Write(QStringLiteral("config/velloria/velloria.ini"), "OutputMode=1\r\nAutoPlay=0\r\n");
    const QStringList ownPlayer[] = {
        {QStringLiteral("/NOVERWARN"), Path(QStringLiteral("music/sub/three.wav"))},
    };
    for (const QStringList& arguments : ownPlayer) {
        SCOPED_TRACE(arguments.join(u' ').toStdString());
        QProcess second;
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::MergedChannels);
        second.start(PlayerExecutable(), arguments);
        ASSERT_TRUE(second.waitForStarted(10000));
        EXPECT_TRUE(SpinUntil([] { return PortOwners() == 2; }, 60000)) << second.readAll().toStdString();
        second.terminate();
        EXPECT_TRUE(SpinUntil([&] { return second.state() == QProcess::NotRunning; }, 60000));
    }

    ASSERT_EQ(player.Stop(SIGTERM), 0) << player.Output().toStdString();
    QFile saved(Path(QStringLiteral("velloria.m3u")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray playlist = saved.readAll();
    EXPECT_TRUE(playlist.contains(QByteArray(music.data()) + "/odd\xff.wav\r\n")) << playlist.toStdString();
    // The temporary folder cannot remove a name that is not UTF-8 by itself.
    std::remove((music + "/odd\xff.wav").c_str());
}

} // namespace
