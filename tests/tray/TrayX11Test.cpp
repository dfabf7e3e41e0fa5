// The real main window on an X server whose desktop has a tray (trayer's panel) or none, as
// VELLORIA_TRAY_HOST says. With a tray, minimizing hides the window behind an icon in the panel and
// a click on that icon brings it back; without one, minimizing only minimizes.
#include "support/MainWindowFixture.h"
#include "support/ToolRun.h"

#include <QScreen>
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
    // The panel embeds the icon; a click on it brings the window back and the icon goes. The click
    // waits until the icon lies inside the panel (trayer's 100 x 24 pixels in the screen's top right
    // corner, with-tray-host.sh) and has stopped moving: one click then.
    const QRect screen = window->screen()->geometry();
    const QRect panel(screen.right() + 1 - 100, screen.top(), 100, 24);
    QRect place;
    int stillFor = 0;
    ASSERT_TRUE(SpinUntil([&] {
        const QRect now = icon->geometry();
        stillFor = now == place ? stillFor + 1 : 0;
        place = now;
        QTest::qWait(50);
        return panel.contains(now) && !now.isEmpty() && stillFor >= 6;
    })) << "the icon never settled in the panel: "
        << place.x() << "," << place.y();
    auto back = [&] { return window->isVisible() && !p().startup.InTray; };
    const QPoint centre = place.center();
    ASSERT_EQ(RunTool(QStringLiteral("xdotool"),
                      {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                       QStringLiteral("click"), QStringLiteral("1")})
                  .exitCode,
              0);
    SpinUntil(back);
    ASSERT_TRUE(back());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_FALSE(icon->isVisible());
}

} // namespace
