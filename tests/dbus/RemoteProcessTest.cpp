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
#include <QTemporaryDir>
#include <csignal>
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
    auto changesFrom = [](const QString& url) {
        return SpinUntil([&url] { return Url().endsWith(QLatin1String(".wav")) && Url() != url; }, 30000);
    };
    ToolRun run = Send("204");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(changesFrom(first));
    const QString second = Url();
    EXPECT_EQ(Ctl({QStringLiteral("next")}).exitCode, 0);
    EXPECT_TRUE(changesFrom(second));
    EXPECT_EQ(Url(), first);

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

} // namespace
