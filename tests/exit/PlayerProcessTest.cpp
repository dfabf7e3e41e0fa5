// The real player ended by a signal, as "kill" or the end of a session ends it: it runs the exit and
// keeps the playlist and the settings.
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
    return TestApplication<QCoreApplication>("exit_process_tests");
}

class PlayerProcess : public ::testing::TestWithParam<int>, protected PlayerFolder {
protected:
    PlayerProcess() { App(); }
};

TEST_P(PlayerProcess, ASignalRunsTheExitAndKeepsPlaylistAndSettings) {
    // Two songs, the null output (the settings file says so; the fail-safe copy written at start-up
    // hides it again until the exit's save writes it back).
    for (const char* name : {"one.wav", "two.wav"})
        fixtures::writeWav(Path(QLatin1String(name)).toStdString(), fixtures::Tone{5.0});
    Write(QStringLiteral("velloria.ini"), "OutputMode=1\r\nVolume=100\r\n");
    Write(QStringLiteral("velloria.m3u"), (Path(QStringLiteral("one.wav")) + QStringLiteral("\r\n") +
                                           Path(QStringLiteral("two.wav")) + QStringLiteral("\r\n"))
                                              .toUtf8());

    RunningPlayer player(dir.path());
    ASSERT_TRUE(player.Start()) << player.Output().toStdString();
    ASSERT_TRUE(Read(QStringLiteral("velloria.ini")).contains(QStringLiteral("FailSave")));
    // The first song plays by itself (automatic playback); the signal comes during playback.
    ASSERT_TRUE(SpinUntil([] {
        return RunTool(QStringLiteral("playerctl"),
                       {QStringLiteral("-p"), QStringLiteral("velloria"), QStringLiteral("status")})
                   .out.trimmed() == QLatin1String("Playing");
    }));
    EXPECT_EQ(player.Stop(GetParam()), 0) << player.Output().toStdString();

    const QString settings = Read(QStringLiteral("velloria.ini"));
    EXPECT_TRUE(settings.contains(QStringLiteral("OutputMode=1"))) << settings.toStdString();
    EXPECT_FALSE(settings.contains(QStringLiteral("FailSave"))) << settings.toStdString();
    EXPECT_TRUE(settings.contains(QStringLiteral("Volume=100"))) << settings.toStdString();
    const QString playlist = Read(QStringLiteral("velloria.m3u"));
    EXPECT_TRUE(playlist.startsWith(QStringLiteral("#Velloro M3U 0.93"))) << playlist.toStdString();
    EXPECT_TRUE(playlist.contains(Path(QStringLiteral("two.wav")))) << playlist.toStdString();
}

// The settings dialog open (as after a start that did not finish, which opens it by itself) does
// not hold the session's end: the dialog goes and the exit runs and saves.
TEST_P(PlayerProcess, ASignalEndsThePlayerWhileTheSettingsDialogIsOpen) {
    Write(QStringLiteral("velloria.ini"), "OutputMode=1\r\nVolume=120\r\nFailSave\r\n");
    RunningPlayer player(dir.path());
    ASSERT_TRUE(player.Start()) << player.Output().toStdString();
    ASSERT_TRUE(SpinUntil([] {
        return RunTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                   QStringLiteral("--name"), QStringLiteral("^Settings$")})
                   .exitCode == 0;
    })) << "the settings dialog did not open";
    EXPECT_EQ(player.Stop(GetParam()), 0) << player.Output().toStdString();
    const QString settings = Read(QStringLiteral("velloria.ini"));
    EXPECT_TRUE(settings.contains(QStringLiteral("Volume=120"))) << settings.toStdString();
    EXPECT_FALSE(settings.contains(QStringLiteral("FailSave"))) << settings.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, PlayerProcess, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace
