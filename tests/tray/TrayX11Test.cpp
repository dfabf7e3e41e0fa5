// The real main window on an X server whose desktop has a tray (trayer's panel) or none, as
// VELLORIA_TRAY_HOST says. With a tray, minimizing hides the window behind an icon in the panel and
// a click on that icon brings it back; without one, minimizing only minimizes.
#include "support/MainWindowFixture.h"
#include "support/ToolRun.h"

#include <QSystemTrayIcon>
#include <QTest>

namespace {

bool TrayHostRuns() {
    return qEnvironmentVariable("VELLORIA_TRAY_HOST") == QLatin1String("trayer");
}

using TrayX11 = MainWindowFixture;

TEST_F(TrayX11, MinimizingGoesToTheTrayOnlyWhereThereIsOne) {
    Settings("OutputMode=1\r\nAutoPlay=0\r\nMinimizeToTray=1\r\nShowTrayIcon=0\r\nTrayLeftClick=0\r\n");
    if (TrayHostRuns())
        ASSERT_TRUE(SpinUntil([] { return QSystemTrayIcon::isSystemTrayAvailable(); }));
    else
        ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    Open();
    // Minimized only once the window manager has mapped the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* icon = window->findChild<QSystemTrayIcon*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible()) << "no icon while the window is shown";

    window->showMinimized();
    if (!TrayHostRuns()) {
        ASSERT_TRUE(SpinUntil([&] { return window->isMinimized(); }));
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(p().startup.InTray);
        EXPECT_FALSE(icon->isVisible());
        return;
    }
    ASSERT_TRUE(SpinUntil([&] { return !window->isVisible(); }));
    EXPECT_TRUE(p().startup.InTray);
    EXPECT_TRUE(icon->isVisible());
    // The panel embeds the icon; a click on it brings the window back and the icon goes.
    ASSERT_TRUE(SpinUntil([&] { return icon->geometry().isValid() && !icon->geometry().isEmpty(); }));
    // The panel may still be placing the icon when it first reports a place: a click that lands
    // before then is clicked again at the icon's current place.
    auto back = [&] { return window->isVisible() && !p().startup.InTray; };
    for (int attempt = 0; attempt < 5 && !back(); ++attempt) {
        const QPoint centre = icon->geometry().center();
        ASSERT_EQ(RunTool(QStringLiteral("xdotool"),
                          {QStringLiteral("mousemove"), QString::number(centre.x()),
                           QString::number(centre.y()), QStringLiteral("click"), QStringLiteral("1")})
                      .exitCode,
                  0);
        SpinUntil(back, 2000);
    }
    ASSERT_TRUE(back());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(icon->isVisible());
}

} // namespace
