#include "core/EventClock.h"
#include "ui/frmInfo.h"
#include "ui/frmPlayer.h"

#include <QApplication>
#include <QPointer>

int main(int argc, char** argv) {
    // The player draws no OpenGL: keep Qt's xcb GL integration (and its driver libraries) unloaded
    // unless the user asks for one.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    EventClock clock;
    frmInfo splash;
    const Startup::Process process{QApplication::applicationFilePath(), QApplication::arguments().mid(1),
                                   QApplication::applicationPid()};
    QPointer<frmPlayer> window;
    auto load = [&] {
        window = new frmPlayer(clock, splash);
        window->Load(process);
    };
    splash.OnRetry = load;
    load();
    return app.exec();
}
