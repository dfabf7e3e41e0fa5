#include "base/EventClock.h"
#include "base/FileName.h"
#include "platform/linux/DBusMessageService.h"
#include "platform/linux/LinuxSessionControl.h"
#include "platform/linux/MprisService.h"
#include "platform/linux/SessionEvents.h"
#include "platform/linux/TerminationSignals.h"
#include "platform/linux/X11GlobalKeys.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QApplication>
#include <QPointer>

// The player itself, started by the executable's first stage (src/launcher/) for every command
// line but "--send".
extern "C" __attribute__((visibility("default"))) int velloria_player_main(int argc, char** argv) {
    // The player draws no OpenGL: keep Qt's xcb GL integration (and its driver libraries) unloaded
    // unless the user asks for one.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    TerminationSignals terminationSignals; // caught from here on; acted on once the player runs
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    EventClock clock;
    frmInfo splash;
    DBusMessageService messages;
    MprisService media;
    X11GlobalKeys keys;
    LinuxSessionControl sessionControl;
    // The arguments keep their bytes: a song whose name is not UTF-8 is still found.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeFileName(argv[i]);
    const Startup::Process process{QApplication::applicationFilePath(), arguments,
                                   QApplication::applicationPid()};
    QPointer<frmPlayer> window;
    auto load = [&] {
        window = new frmPlayer(clock, splash);
        SystemServices& system = window->player().system;
        system.messages = &messages;
        system.media = &media;
        system.keys = &keys;
        system.session = &sessionControl;
        window->Load(process);
    };
    // A termination signal or the end of the desktop session runs the exit as the system's shutdown
    // does; the playlist and the settings are saved on the way.
    auto sessionEnd = [&] {
        if (window)
            window->player().exit.SessionEnd();
        else
            QCoreApplication::quit();
    };
    terminationSignals.SetHandler([&](int) { sessionEnd(); });
    // The session manager's checkpoints (and a logout that may yet be cancelled) only save; the
    // exit runs when the session really ends. True when the application may quit now.
    SessionEvents session(
        [&] {
            if (window) window->player().exit.SaveForSession();
        },
        [&] {
            if (!window || window->player().switches.AppEnding) return true;
            window->player().exit.SessionEnd();
            return window && window->player().switches.AppEnding;
        });
    // The fallback clean-up when the application ends without the exit having run.
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &app, [&] {
        if (window) window->player().exit.Terminate();
    });
    splash.OnRetry = load;
    load();
    const int result = app.exec();
    delete window.data();
    return result;
}
