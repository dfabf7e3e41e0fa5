// The message port on a real session bus: other programs post numbered commands with gdbus or
// "velloria --send"; only the listed numbers act. The port replies before the command runs, so
// each test waits for the command's effect.
#include "BusFixture.h"
#include "base/FileName.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <thread>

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
    // The executable started in `folder` with `arguments` (shell words), as a file manager starts it.
    static ToolRun SecondStart(const QString& folder, const char* arguments) {
        return RunTool(QStringLiteral("sh"),
                       {QStringLiteral("-c"),
                        QStringLiteral("cd \"$1\" && exec \"$0\" ") + QLatin1String(arguments),
                        PlayerExecutable(), folder});
    }
    ToolRun Send(const QString& command) {
        return RunTool(PlayerExecutable(), {QStringLiteral("--send"), command});
    }
    // Lets every message posted so far be handled: they run in the order they came, before an
    // event posted after their replies.
    static bool Drain() {
        bool reached = false;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&] { reached = true; }, Qt::QueuedConnection);
        return SpinUntil([&] { return reached; });
    }
};

TEST_F(MessagePort, CommandsArriveAsUserAndCommandMessages) {
    ASSERT_TRUE(p().remoteControl.Start());
    view.Shown = WindowShow::Normal;
    p().spectrum.SetShowSpectrum(true);
    ASSERT_TRUE(p().spectrum.Running);

    ToolRun run = Post(1024, 422);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(SpinUntil([&] { return !p().settings.ShowSpectrum; }));
    EXPECT_FALSE(p().spectrum.Running);

    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(273, 401).exitCode, 0);
    EXPECT_TRUE(SpinUntil([&] { return p().settings.RepeatMode == 0; }));
}

TEST_F(MessagePort, UnlistedNumbersAndOtherMessagesDoNothing) {
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.RepeatMode = 1;
    p().settings.Volume = 200;
    for (int command : {999, 511, 0, 65536 + 401})
        ASSERT_EQ(Post(1024, command).exitCode, 0) << command;
    ASSERT_EQ(Post(1025, 401).exitCode, 0); // not a command message
    ASSERT_TRUE(Drain());
    EXPECT_EQ(p().settings.RepeatMode, 1);
    EXPECT_EQ(p().settings.Volume, 200);
}

TEST_F(MessagePort, GlobalKeyIdsArriveAsHotKeyMessages) {
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(786, 48896 + 68).exitCode, 0); // Ctrl+Alt+D: repeat random
    EXPECT_TRUE(SpinUntil([&] { return p().settings.RepeatMode == 2; }));
}

TEST_F(MessagePort, MessageModeOneIgnoresEveryCommand) {
    p().switches.MessageMode = 1;
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(1024, 401).exitCode, 0);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(p().settings.RepeatMode, 1);
}

TEST_F(MessagePort, SendPostsACommandToTheRunningPlayer) {
    ASSERT_TRUE(p().remoteControl.Start());
    p().settings.Volume = 0;
    const ToolRun run = Send(QStringLiteral("240"));
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    EXPECT_TRUE(SpinUntil([&] { return p().settings.Volume == 255; }));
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

// The first stage on its own: no bus to reach, and no player library beside the executable.
TEST_F(MessagePort, TheExecutableSaysClearlyWhatIsMissing) {
    QProcess send;
    QProcessEnvironment noBus = QProcessEnvironment::systemEnvironment();
    noBus.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent/bus"));
    send.setProcessEnvironment(noBus);
    send.start(PlayerExecutable(), {QStringLiteral("--send"), QStringLiteral("204")});
    ASSERT_TRUE(send.waitForFinished(30000));
    EXPECT_EQ(send.exitCode(), 1);
    const QString noBusError = QString::fromLocal8Bit(send.readAllStandardError());
    EXPECT_TRUE(noBusError.startsWith(QStringLiteral("velloria: Cannot reach the session bus: ")))
        << noBusError.toStdString();

    QTemporaryDir alone;
    const QString copy = alone.filePath(QStringLiteral("velloria"));
    ASSERT_TRUE(QFile::copy(PlayerExecutable(), copy));
    QProcess player;
    player.start(copy, {});
    ASSERT_TRUE(player.waitForFinished(30000));
    EXPECT_EQ(player.exitCode(), 1);
    const QString noLibrary = QString::fromLocal8Bit(player.readAllStandardError());
    EXPECT_TRUE(noLibrary.contains(QStringLiteral("The player cannot be started: ")) &&
                noLibrary.contains(QStringLiteral("libvelloria_player.so")))
        << noLibrary.toStdString();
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
    ASSERT_TRUE(second.Open([&](quint32, qint32 command, qint32) { secondGot = command; }, {}));
    p().settings.RepeatMode = 1;
    ASSERT_EQ(Post(1024, 401).exitCode, 0);
    ASSERT_TRUE(Drain());
    EXPECT_EQ(p().settings.RepeatMode, 0); // the first player holds the name
    EXPECT_EQ(secondGot, 0);
    p().remoteControl.Stop();
    ASSERT_EQ(Post(1024, 403).exitCode, 0);
    EXPECT_TRUE(SpinUntil([&] { return secondGot == 403; }));
}

TEST_F(MessagePort, TheSenderHasItsReplyBeforeTheCommandRuns) {
    // A command that lasts until its sender has the reply, as "next" lasts through a fade-out: a
    // port that replied only once the command had run would leave both waiting until the handler
    // gave up.
    std::atomic<bool> replied = false;
    bool repliedFirst = false, handled = false;
    ASSERT_TRUE(messages->Open(
        [&](quint32, qint32, qint32) {
            repliedFirst = SpinUntil([&] { return replied.load(); }, 5000);
            handled = true;
        },
        {}));
    std::atomic<bool> error = false;
    std::thread sender([&] {
        {
            QDBusConnection bus =
                QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("sender"));
            QDBusMessage call = QDBusMessage::createMethodCall(
                QStringLiteral("org.velloria.Velloria023Msg"), QStringLiteral("/"),
                QStringLiteral("org.velloria.Velloria023Msg"), QStringLiteral("PostMessage"));
            call << uint(1024) << 204 << 0;
            error = bus.call(call, QDBus::Block, 20000).type() == QDBusMessage::ErrorMessage;
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("sender"));
        replied = true;
    });
    const bool done = SpinUntil([&] { return handled; }, 20000);
    sender.join();
    ASSERT_TRUE(done);
    EXPECT_FALSE(error);
    EXPECT_TRUE(repliedFirst);
    messages->Close();
}

// A second start of the player with nothing but songs, from another folder, as a file manager starts
// it: the running player takes them as a drop and plays the first. A name that is not UTF-8 keeps
// its bytes on the way.
TEST_F(MessagePort, ASecondStartHandsItsSongsToTheRunningPlayer) {
    ASSERT_TRUE(QDir().mkpath(AppPath("music/sub")));
    const std::string music = AppPath("music").toStdString();
    for (const std::string& name : {music + "/sub/one.mp3", music + "/odd\xff.mp3"})
        ASSERT_TRUE(std::ofstream(name).good()) << name;
    ASSERT_TRUE(Start({QStringLiteral("/visible")}));

    const ToolRun run = SecondStart(AppPath("music"), "sub/one.mp3 \"$(printf 'odd\\377.mp3')\"");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, QString());
    ASSERT_TRUE(
        SpinUntil([&] { return p().play.Playing && p().play.SongPath == AppPath("music/sub/one.mp3"); }));
    const Playlist& list = p().playlist;
    ASSERT_EQ(list.EntryCount(), 3);
    EXPECT_EQ(list.Path(2), AppPath("music/") + DecodeFileName("odd\xff.mp3"));
    // The temporary folder cannot remove a name that is not UTF-8 by itself.
    std::remove((music + "/odd\xff.mp3").c_str());
}

// With a player running, names it cannot take are told on the way (a file it does not play, a name
// of nothing) and the others are handed over: the status says whether anything was taken, and no
// second player starts for them.
TEST_F(MessagePort, NamesTheRunningPlayerCannotTakeAreToldAndTheRestHandedOver) {
    const QString song = WriteFile("one.mp3", "");
    WriteFile("notes.txt", "");
    WriteFile("track.ape", "");
    ASSERT_TRUE(Start({QStringLiteral("/visible")}));

    const ToolRun mixed = SecondStart(dir.path(), "notes.txt track.ape missing.mp3 one.mp3");
    EXPECT_EQ(mixed.exitCode, 0) << mixed.err.toStdString();
    for (const QString& line :
         {"not a song the player plays: " + AppPath("notes.txt"),
          "not a song the player plays: " + AppPath("track.ape"), "no such file: " + AppPath("missing.mp3")})
        EXPECT_TRUE(mixed.err.contains(line)) << mixed.err.toStdString();
    ASSERT_TRUE(SpinUntil([&] { return p().playlist.EntryCount() == 2; }));
    EXPECT_EQ(p().playlist.Path(1), song);

    const ToolRun nothing = SecondStart(dir.path(), "notes.txt typo.mp3");
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_TRUE(nothing.err.contains(QStringLiteral("no such file: ") + AppPath("typo.mp3")))
        << nothing.err.toStdString();
    EXPECT_EQ(p().playlist.EntryCount(), 2);
}

// A playlist named alone while a player runs goes to that player, which takes it as a dropped
// playlist: the playlist in hand is kept in the default playlist first, then replaced.
TEST_F(MessagePort, APlaylistNamedAloneReplacesTheRunningPlayersPlaylist) {
    const QString old = WriteFile("old.mp3", "");
    const QString party = WriteFile("party.mp3", "");
    WriteFile("party.m3u", party.toUtf8() + "\r\n");
    ASSERT_TRUE(Start({QStringLiteral("/visible")}));
    p().dragDrop.AddNamed({old});
    ASSERT_EQ(p().playlist.EntryCount(), 2);

    const ToolRun run = SecondStart(dir.path(), "party.m3u");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(SpinUntil([&] { return p().playlist.FindEntry(party, party) > 0; }));
    EXPECT_EQ(p().playlist.FindEntry(old, QString()), 0);
    QFile kept(AppPath("velloria.m3u"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().contains(old.toUtf8()));
}

// Help and the version are printed, as every command-line program does, without a player starting;
// an unknown option is an error.
TEST_F(MessagePort, HelpVersionAndUnknownOptionsStartNoPlayer) {
    const ToolRun help = RunTool(PlayerExecutable(), {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* part : {"Usage: velloria", "--send COMMAND", "/KIOSK", "PLAYLIST"})
        EXPECT_TRUE(help.out.contains(QLatin1String(part))) << part << help.out.toStdString();
    const ToolRun version = RunTool(PlayerExecutable(), {QStringLiteral("--version")});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith(QStringLiteral("Velloria "))) << version.out.toStdString();
    const ToolRun unknown = RunTool(PlayerExecutable(), {QStringLiteral("--bogus")});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("unknown option --bogus"))) << unknown.err.toStdString();
}

// OpenFiles answers NotSongs, with nothing added, for names of nothing, a pipe and a link to a
// device, whatever their names say.
TEST_F(MessagePort, OpenFilesTakesOnlyFilesThatAreThere) {
    ASSERT_EQ(RunTool(QStringLiteral("mkfifo"), {AppPath("pipe.mp3")}).exitCode, 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), AppPath("zero.mp3")));
    ASSERT_TRUE(Start({QStringLiteral("/visible")}));
    for (const char* name : {"pipe.mp3", "zero.mp3", "gone.mp3"}) {
        const ToolRun call =
            RunTool(QStringLiteral("gdbus"),
                    {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
                     QStringLiteral("org.velloria.Velloria023Msg"), QStringLiteral("--object-path"),
                     QStringLiteral("/"), QStringLiteral("--method"),
                     QStringLiteral("org.velloria.Velloria023Msg.OpenFiles"),
                     QStringLiteral("[b'%1']").arg(AppPath(QLatin1String(name)))});
        EXPECT_NE(call.exitCode, 0) << name;
        EXPECT_TRUE(call.err.contains(QStringLiteral("Error.NotSongs"))) << name << call.err.toStdString();
    }
    EXPECT_EQ(p().playlist.EntryCount(), 0);
}

// A player that takes nothing from other programs refuses songs too, and the second start says so
// rather than starting a player beside it; a busy player answers that it is busy.
TEST_F(MessagePort, APlayerThatDeclinesSaysWhy) {
    const QString song = WriteFile("one.mp3", "");
    ASSERT_TRUE(Start({QStringLiteral("/KIOSK")}));
    const ToolRun run = SecondStart(dir.path(), "one.mp3");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("takes no songs from other programs")))
        << run.err.toStdString();
    EXPECT_EQ(p().playlist.EntryCount(), 0);

    p().switches.Locked = false;
    p().guards.Working = true;
    const ToolRun busy = RunTool(
        QStringLiteral("gdbus"),
        {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"),
         QStringLiteral("org.velloria.Velloria023Msg"), QStringLiteral("--object-path"), QStringLiteral("/"),
         QStringLiteral("--method"), QStringLiteral("org.velloria.Velloria023Msg.OpenFiles"),
         QStringLiteral("[b'%1']").arg(song)});
    p().guards.Working = false;
    EXPECT_NE(busy.exitCode, 0);
    EXPECT_TRUE(busy.err.contains(QStringLiteral("org.velloria.Velloria023Msg.Error.Busy")))
        << busy.err.toStdString();
    EXPECT_EQ(p().playlist.EntryCount(), 0);
}

} // namespace
