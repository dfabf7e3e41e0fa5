// The baseline for the start-up figures: an empty Qt window, started and mapped the way the player
// starts (QApplication, no OpenGL), with nothing else to do.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.resize(320, 200);
    window.show();
    return app.exec();
}
