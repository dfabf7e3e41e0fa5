// The message port on a real session bus: other programs post numbered commands with gdbus or
// "velloria --send"; only the listed numbers act.
#include "BusFixture.h"

namespace {

class MessagePort : public BusFixture {
protected:
    ToolRun Post(int message, int command) {
        return RunTool(QStringLiteral("gdbus"),
                       {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                        QStringLiteral("org.velloria.Velloria023Msg"), QStringLiteral("--object-path"),
                        QStringLiteral("/"), QStringLiteral("--method"),
                        QStringLiteral("org.velloria.Velloria023Msg.PostMessage"), QString::number(message),
                        QString::number(command), QStringLiteral("0")});
    }
    ToolRun Send(const QString& command) {
        return RunTool(PlayerExecutable(), {QStringLiteral("--send"), command});
    }
};

TEST_F(MessagePort, CommandsArriveAsUserAndCommandMessages) {
    ASSERT_TRUE(p().remoteControl.Start());
    view.Shown = WindowShow::Normal;
    p().spectrum.SetShowSpectrum(true);
    ASSERT_TRUE(p().spectrum.Running);

    ToolRun run = Post(1024, 422);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(p().settings.ShowSpectrum);
    EXPECT_FALSE(p().spectrum.Running);

    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(273, 401).exitCode, 0);
    EXPECT_EQ(p().settings.RepeatMode, 0);
}

TEST_F(MessagePort, UnlistedNumbersAndOtherMessagesDoNothing) {
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.RepeatMode = 1;
    p().settings.Volume = 200;
    for (int command : {999, 511, 0, 65536 + 401})
        ASSERT_EQ(Post(1024, command).exitCode, 0) << command;
    ASSERT_EQ(Post(1025, 401).exitCode, 0); // not a command message
    EXPECT_EQ(p().settings.RepeatMode, 1);
    EXPECT_EQ(p().settings.Volume, 200);
}

TEST_F(MessagePort, GlobalKeyIdsArriveAsHotKeyMessages) {
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(786, 48896 + 68).exitCode, 0); // Ctrl+Alt+D: repeat random
    EXPECT_EQ(p().settings.RepeatMode, 2);
}

TEST_F(MessagePort, MessageModeOneIgnoresEveryCommand) {
    p().switches.MessageMode = 1;
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(1024, 401).exitCode, 0);
    EXPECT_EQ(p().settings.RepeatMode, 1);
}

TEST_F(MessagePort, SendPostsACommandToTheRunningPlayer) {
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.Volume = 0;
    const ToolRun run = Send(QStringLiteral("240"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_EQ(p().settings.Volume, 255);
}

TEST_F(MessagePort, SendSaysClearlyWhenNoPlayerRuns) {
    ToolRun run = Send(QStringLiteral("204"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("No Velloria player is running"))) << run.err.toStdString();

    ASSERT_TRUE(p().remoteControl.Start());
    p().remoteControl.Stop(); // the player ended: its name is gone again
    run = Send(QStringLiteral("204"));
    EXPECT_EQ(run.exitCode, 1);
}

TEST_F(MessagePort, SendRefusesWhatIsNoCommand) {
    ASSERT_TRUE(p().remoteControl.Start());
    ToolRun run = Send(QStringLiteral("999"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("999 is not a command number"))) << run.err.toStdString();
    run = Send(QStringLiteral("next"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("Usage"))) << run.err.toStdString();
}

TEST_F(MessagePort, ASecondPlayerWaitsForTheNameAndTakesItOver) {
    ASSERT_TRUE(p().remoteControl.Start());
    // Another process in effect: its own bus connection.
    DBusMessageService second(
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("second")));
    int secondGot = 0;
    ASSERT_TRUE(second.Open([&](quint32, qint32 command, qint32) { secondGot = command; }));
    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(1024, 401).exitCode, 0);
    EXPECT_EQ(p().settings.RepeatMode, 0); // the first player holds the name
    EXPECT_EQ(secondGot, 0);
    p().remoteControl.Stop();
    ASSERT_EQ(Post(1024, 403).exitCode, 0);
    EXPECT_EQ(secondGot, 403);
}

} // namespace
