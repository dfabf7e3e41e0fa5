// The timer dialog and the countdown window: typed entries and the "Invalid time" refusal, the
// countdown's bar as drawn, and both opened from the main window and closed again.
#include "base/TextTable.h"
#include "support/FakeClock.h"
#include "support/PlayerFixture.h"
#include "support/RecordingSoundLibrary.h"
#include "support/TestApplication.h"
#include "timer/frmShutDown.h"
#include "timer/frmTimer.h"
#include "ui/widgets/MenuMirror.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class TimerWindow : public PlayerFixture {
protected:
    static void SetUpTestSuite() { TestApplication<QApplication>("dialog_window_tests"); }
    // The fake clock is not set but moved forward, by the distance from its present reading to the
    // wanted time of day. Both are in hundredths of a second: 9:00:05 is 32405 seconds, so
    // 3240500.
    void SetTime(int h, int m, int s) {
        clock.Advance(Clock::Since(clock.Hundredths(), ((h * 60 + m) * 60 + s) * 100));
    }
    static void Type(QLineEdit* box, const QString& text) {
        // With the old text selected, the first key replaces it; without this the keys would add
        // to what the box already holds.
        box->selectAll();
        QTest::keyClicks(box, text);
    }
};

TEST_F(TimerWindow, TypedEntriesAreCheckedAndAValidOneSetsTheTimer) {
    SetTime(9, 0, 5);
    auto* dialog = new frmTimer(p());
    // Becomes null when the dialog is deleted, so the end of the test can tell a deleted dialog
    // from one merely hidden.
    QPointer<frmTimer> alive(dialog);
    dialog->show();
    EXPECT_EQ(dialog->eLabel[4]->text(), QStringLiteral("09:00:05"));
    EXPECT_TRUE(dialog->eSelect[0]->isChecked());
    EXPECT_EQ(dialog->eSelect[3]->text(), QStringLiteral("&End playback at:"));
    EXPECT_EQ(dialog->eLabel[2]->text(), QStringLiteral("(hh:mm)"));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(dialog->eText[i]->isEnabled());
    EXPECT_FALSE(dialog->eCheck->isEnabled());

    dialog->eSelect[3]->click();
    EXPECT_TRUE(dialog->eText[2]->isEnabled());
    EXPECT_TRUE(dialog->eCheck->isEnabled());
    Type(dialog->eText[2], QStringLiteral("24:00"));
    // The tick outlasts the refusal below, which is why TimerShutdown is true after the second,
    // valid attempt.
    dialog->eCheck->click();
    dialog->eButton->click();
    EXPECT_EQ(view.Messages, QStringList{Text(468)});
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(p().timer.TimerDialogOpen);

    Type(dialog->eText[2], QStringLiteral("22:15"));
    // 200 hundredths are two seconds: the shown time goes on from 09:00:05 to 09:00:07 while an
    // entry waits to be confirmed.
    clock.Advance(200);
    EXPECT_EQ(dialog->eLabel[4]->text(), QStringLiteral("09:00:07"));
    dialog->eButton->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(p().timer.TimerMode, EndAtTime);
    // The target is kept in minutes since midnight, so 22:15 is 1335.
    EXPECT_EQ(p().timer.TimerTarget, 22 * 60 + 15);
    EXPECT_TRUE(p().timer.TimerShutdown);
    EXPECT_FALSE(p().timer.TimerDialogOpen);
    // A deferred delete waits for an event loop, and the test body runs none, so it is delivered
    // by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

TEST_F(TimerWindow, TheCountdownBarIsDrawnToItsStepAndCancelAnswersEveryWay) {
    const quint32 highlight = 0xFF20A040u;
    frmShutDown window(highlight);
    int cancels = 0;
    window.OnCancel = [&] { ++cancels; };
    window.resize(400, 120);
    window.show();
    // Step 16 should fill a quarter of the width, as 16 of 64 steps would. The samples lie two
    // pixels to either side of that edge, so rounding does not decide the result.
    window.ShowStep(16, QStringLiteral("12:00:00"));
    QWidget* bar = window.findChild<QWidget*>(QStringLiteral("ePic"));
    ASSERT_NE(bar, nullptr);
    const QImage image = bar->grab().toImage();
    const int quarter = bar->width() / 4;
    const int y = bar->height() / 2;
    EXPECT_EQ(image.pixel(2, y), highlight);
    EXPECT_EQ(image.pixel(quarter - 2, y), highlight);
    EXPECT_NE(image.pixel(quarter + 2, y), highlight);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("eLabel1"))->text(), QStringLiteral("12:00:00"));

    // OnCancel only counts here, so the same window can take the button, Escape and the close
    // request in turn, one cancel for each.
    window.findChild<QPushButton*>(QStringLiteral("eButton"))->click();
    QTest::keyClick(&window, Qt::Key_Escape);
    window.close();
    EXPECT_EQ(cancels, 3);
}

// The main window opens both windows and closes them again.
class MainWindowDialogs : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TestApplication<QApplication>("dialog_window_tests"); }
    // The recording library goes in before Start() loads the player.
    MainWindowDialogs() : window(new frmPlayer(clock, splash)) { window->player().sound.UseLibrary(&sound); }
    ~MainWindowDialogs() override {
        // Stops the whole range of timer ids while the window still exists. The window is then
        // deleted in this body, because the clock, sound and splash members are destroyed only
        // after it.
        for (int id = SpectrumTimerId; id <= HeldExitTimerId; ++id)
            clock.KillTimer(id);
        delete window;
    }
    // Kept out of the constructor because ASSERT_TRUE returns from its function, which a
    // constructor does not allow.
    void Start() {
        ASSERT_TRUE(window->Load({dir.filePath(QStringLiteral("velloria")), {}, 1}));
        QApplication::processEvents();
    }
    // Finds a visible child window of the type, or null. Hidden ones are passed over, since a
    // closed window can still be a child until it is deleted.
    template <class W> W* Open() {
        W* found = nullptr;
        for (W* w : window->findChildren<W*>())
            if (w->isVisible()) found = w;
        return found;
    }
    Player& p() { return window->player(); }

    QTemporaryDir dir;
    // The folder stands for a copy of the player marked portable: its files live beside it.
    const bool portable = QFile(dir.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly);
    FakeClock clock;
    RecordingSoundLibrary sound;
    frmInfo splash;
    frmPlayer* window;
};

TEST_F(MainWindowDialogs, TheCountdownWindowFollowsTheCountdownUntilCancel) {
    Start();
    p().commands.DoCommand(590, 0);
    frmShutDown* countdown = Open<frmShutDown>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->windowFlags() & Qt::WindowStaysOnTopHint);
    // One step takes 25 hundredths and the first tick shows step 0, so eleven ticks end at step
    // 10, and three ticks further down at step 2.
    clock.Advance(25 * 11);
    EXPECT_EQ(countdown->Step(), 10);
    QTest::keyClick(countdown, Qt::Key_Escape);
    EXPECT_EQ(Open<frmShutDown>(), nullptr);
    EXPECT_FALSE(clock.TimerRunning(CountdownTimerId));
    EXPECT_EQ(p().timer.ShutdownCountdown, 0);
    // Opened again at once, it starts from the beginning in a window of its own.
    p().commands.DoCommand(590, 0);
    ASSERT_NE(Open<frmShutDown>(), nullptr);
    clock.Advance(25 * 3);
    EXPECT_EQ(Open<frmShutDown>()->Step(), 2);
    p().countdown.Cancel();
}

TEST_F(MainWindowDialogs, TheTimerDialogOpensFromItsMenuItemAndGoesWithThePlayer) {
    Start();
    window->menus().Action(QStringLiteral("mTMenu"), 9)->trigger();
    frmTimer* dialog = Open<frmTimer>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(p().timer.TimerDialogOpen);
    window->menus().Action(QStringLiteral("mTMenu"), 9)->trigger(); // the same dialog comes forward
    // Hidden children count here too, so a second dialog could not go unnoticed.
    EXPECT_EQ(window->findChildren<frmTimer*>().size(), 1);
    p().view.UnloadSecondaryWindows();
    EXPECT_EQ(Open<frmTimer>(), nullptr);
    EXPECT_FALSE(p().timer.TimerDialogOpen);
    EXPECT_FALSE(clock.TimerRunning(TimerDialogTimerId));

    // A double click on the timer picture opens a new one at once.
    QWidget* picture = window->Widget(Control::eImage, TimerImage);
    const QPointF at(2, 2);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, picture->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    // sendEvent returns once the event is handled, so the new dialog can be looked for without
    // running the event loop.
    QApplication::sendEvent(picture, &twice);
    ASSERT_NE(Open<frmTimer>(), nullptr);
    EXPECT_TRUE(p().timer.TimerDialogOpen);
    Open<frmTimer>()->Unload();
}

} // namespace
