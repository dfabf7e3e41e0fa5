// Round trip of a remote command: a D-Bus call to the player's message port until its reply (the
// port replies at once and the command runs afterwards; each call checks, untimed, that the
// command acted). The player runs headless on this process's main thread with its real message
// port; the calls come from a second thread over a connection of their own, as from another
// program. Run on a private bus:
//   dbus-run-session -- build/bench/bench/bench_remote
// bench/remote/send.sh times "velloria --send" against the real player during a fade.
#include "base/EventClock.h"
#include "core/Player.h"
#include "platform/linux/DBusMessageService.h"
#include "platform/linux/DBusNames.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <thread>

namespace {

// The windows as a headless player needs them: a fixed screen, nothing shown.
class HeadlessView : public PlayerView {
public:
    QSize ScreenPixels() const override { return {1024, 768}; }
    double TwipsPerPixelX() const override { return 15; }
    double TwipsPerPixelY() const override { return 15; }
    WindowShow MainWindowShow() const override { return WindowShow::Normal; }
    void ShowMainWindow(WindowShow) override {}
    QSize DesignedOuterPixels() const override { return {382, 440}; }
    QRect OuterRectPixels() const override { return {0, 0, 382, 440}; }
    QSize ClientPixels() const override { return {374, 394}; }
    void MoveMainWindow(int, int) override {}
    void ResizeMainWindow(int, int) override {}
    void UnloadMainWindow() override {}
    void ShowSplash(bool) override {}
    void SetSplashStatus(const QString&) override {}
    void ShowSplashFailure(const QString&, const QString&) override {}
    void CloseSplash() override {}
    void OpenInfoWindow(bool, QChar) override {}
    void OpenSetup(int, bool) override {}
    QStringList OpenFilesDialog(const QString&, const std::vector<FileFilter>&, const QString&,
                                bool) override {
        return {};
    }
    QString SaveFileDialog(const QString&, const std::vector<FileFilter>&, const QString&) override {
        return {};
    }
    QString BrowseFolder(const QString&) override { return {}; }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    bool Confirm(const QString&, const QString&) override { return false; }
    void ShowMessage(const QString&, const QString&) override {}
    void SetClipboardText(const QString&) override {}
    void ShowInFileManager(const QString&) override {}
    void PopupMenu(const QString&, int) override {}
    void FocusControl(Control, int) override {}
};

Player* player = nullptr;

QDBusMessage PostMessage(int command) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QLatin1String(DBusNames::MessageService), QLatin1String(DBusNames::MessagePath),
        QLatin1String(DBusNames::MessageInterface), QStringLiteral("PostMessage"));
    call << uint(1024) << command << 0;
    return call;
}

// The player's volume, read on its own thread: after every command posted before.
int PlayerVolume() {
    int volume = -1;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { volume = player->settings.Volume; },
        Qt::BlockingQueuedConnection);
    return volume;
}

// Volume to 0 % and back to 100 %.
void RemoteCommandRoundTrip(benchmark::State& state) {
    QDBusConnection client =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("client"));
    const QDBusMessage down = PostMessage(230), up = PostMessage(240);
    bool low = false;
    for (auto _ : state) {
        const QDBusMessage reply = client.call(low ? up : down, QDBus::Block, 5000);
        if (reply.type() == QDBusMessage::ErrorMessage) state.SkipWithError("no reply from the player");
        low = !low;
        state.PauseTiming();
        if (PlayerVolume() != (low ? 0 : 255)) state.SkipWithError("the command did not act");
        state.ResumeTiming();
    }
}
BENCHMARK(RemoteCommandRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    EventClock clock;
    HeadlessView view;
    Player p(clock, view);
    player = &p;
    DBusMessageService messages;
    p.system.messages = &messages;
    if (!p.remoteControl.Start()) {
        std::fprintf(stderr, "cannot open the message port (no session bus?)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    std::thread runner([&] {
        benchmark::RunSpecifiedBenchmarks();
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    const int result = app.exec();
    runner.join();
    benchmark::Shutdown();
    return result;
}
