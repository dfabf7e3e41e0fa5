// The main window hands its keys, the playlist's mouse, the "..." buttons and its close box to the
// player (offscreen platform, the real window and the real sound engine on its null output).
#include "base/EventClock.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Records which key presses reach the playlist itself.
class KeySpy : public QObject {
public:
    QList<int> pressed;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (event->type() == QEvent::KeyPress && key->key() != Qt::Key_Shift) pressed << key->key();
        return false;
    }
};

class WindowInput : public MainWindowFixture {
protected:
    void Open(const QStringList& switches = {}) {
        MainWindowFixture::Open(switches);
        if (HasFatalFailure()) return;
        window->show();
        list->setFocus();
    }
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, list->viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &event);
    }
};

TEST_F(WindowInput, KeysReachTheMainWindowFirstAndThenThePlaylist) {
    Open();
    p().settings.RepeatMode = 1;
    QTest::keyClick(list, Qt::Key_D); // a main window key
    EXPECT_EQ(p().settings.RepeatMode, 2);
    const bool fading = p().settings.Fading;
    QTest::keyClick(list, Qt::Key_F); // a playlist key
    EXPECT_NE(p().settings.Fading, fading);
    QTest::keyClick(list, Qt::Key_A, Qt::ShiftModifier); // only without modifiers
    EXPECT_EQ(p().settings.RepeatMode, 2);
}

TEST_F(WindowInput, ArrowsAreSwallowedBeforeThePlaylistSeesThem) {
    Open();
    KeySpy spy;
    list->installEventFilter(&spy);
    QTest::keyClick(list, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(list, Qt::Key_Left);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(spy.pressed, QList<int>{Qt::Key_Down});
}

TEST_F(WindowInput, ARightButtonGestureOverThePlaylistActs) {
    Open();
    p().settings.MouseGestures = true;
    Mouse(QEvent::MouseMove, {20, 20}, Qt::NoButton, Qt::NoButton);
    Mouse(QEvent::MouseMove, {20, 80}, Qt::NoButton, Qt::RightButton); // down
    Mouse(QEvent::MouseMove, {90, 80}, Qt::NoButton, Qt::RightButton); // right
    EXPECT_EQ(p().gestures.Recognizer().Trail(), QStringLiteral("26"));
    Mouse(QEvent::MouseButtonRelease, {90, 80}, Qt::RightButton, Qt::NoButton);
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(WindowInput, TheDotsButtonsToggleTheirLists) {
    Open();
    auto* history = window->findChild<QToolButton*>(QStringLiteral("eButton(1)"));
    ASSERT_NE(history, nullptr);
    ASSERT_FALSE(p().window.Get(Control::eDropDown, HistoryList).Visible);
    QTest::mousePress(history, Qt::LeftButton);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, HistoryList).Visible);
    QTest::mousePress(history, Qt::LeftButton);
    EXPECT_FALSE(p().window.Get(Control::eDropDown, HistoryList).Visible);
}

TEST_F(WindowInput, TheCloseBoxRunsTheExit) {
    Open({QStringLiteral("/NOQUIT")});
    EXPECT_FALSE(window->close());
    EXPECT_FALSE(p().switches.AppEnding);
    delete window;
    window = nullptr;
    // The first player ended without its exit's write, so its file holds the fail-safe marker,
    // which would open the settings dialog (and an open settings dialog refuses the exit).
    Settings("OutputMode=1\r\nAutoPlay=0\r\n");
    Open();
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(p().switches.AppEnding);
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("velloria.ini"))));
}

} // namespace
