// The real main window and info window on a real X server with the openbox window manager in
// charge: frames, focus, Alt+F4 on the close box's behalf, and keys and clicks typed through the X
// server (xdotool), as a user's reach the player. The sound engine is the real one on its null
// output.
#include "base/EventClock.h"
#include "base/TextTable.h"
#include "support/MainWindowFixture.h"
#include "support/QtPrinters.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"
#include "timer/TimerState.h"
#include "timer/frmTimer.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// xdotool against the X server; true when it ran.
bool XDo(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
}

QString WindowId(const QWidget& window) {
    return QString::number(window.winId());
}

// Makes `window` the active window of the window manager (keys typed go to it).
bool Activate(const QWidget& window) {
    return SpinUntil([&] { return window.isVisible(); }) &&
           XDo({QStringLiteral("windowactivate"), QStringLiteral("--sync"), WindowId(window)}) &&
           SpinUntil([&] { return window.isActiveWindow(); });
}

using WindowManager = MainWindowFixture;

// "&Close", Esc and the close box (Alt+F4 through the window manager) end the player in the failure
// state only; in the about state they close the info window and the player goes on.
TEST_F(WindowManager, TheInfoWindowEndsThePlayerOnlyInTheFailureState) {
    enum class Way { Button, Escape, CloseBox };
    struct Case {
        const char* name;
        bool failure;
        Way way;
    } cases[] = {
        {"about, Close", false, Way::Button},       {"about, Esc", false, Way::Escape},
        {"about, close box", false, Way::CloseBox}, {"failure, Close", true, Way::Button},
        {"failure, Esc", true, Way::Escape},        {"failure, close box", true, Way::CloseBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmInfo info;
        int ends = 0;
        info.OnEnd = [&] { ++ends; };
        if (c.failure)
            info.ShowFailure(QStringLiteral("Info..."), QStringLiteral("Error loading the sound engine"));
        else
            info.ShowAbout(false, QChar());
        ASSERT_TRUE(Activate(info));
        switch (c.way) {
        case Way::Button:
            info.findChild<QPushButton*>(QStringLiteral("eButton1"))->click();
            break;
        case Way::Escape:
            ASSERT_TRUE(XDo({QStringLiteral("key"), QStringLiteral("Escape")}));
            break;
        case Way::CloseBox:
            ASSERT_TRUE(XDo({QStringLiteral("key"), QStringLiteral("alt+F4")}));
            break;
        }
        EXPECT_TRUE(SpinUntil([&] { return info.isHidden(); }));
        EXPECT_EQ(ends, c.failure ? 1 : 0);
    }
}

// A stored rectangle of 600 x 600 pixels, the panel heights of the settings and of kiosk mode: the
// controls fill the window as the layout rule says as soon as it shows, without a resize.
TEST_F(WindowManager, TheFirstShownWindowFollowsTheLayoutRule) {
    struct Case {
        const char* name;
        QStringList switches;
        QByteArray settings;
        int panel;
    } cases[] = {
        {"stored rectangle", {}, "", 91},
        {"no file information", {}, "GetFileInfos=0\r\n", 54},
        {"/VISIBLE", {QStringLiteral("/VISIBLE")}, "", 91},
        {"kiosk", {QStringLiteral("/KIOSK")}, "GetFileInfos=0\r\n", 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings("OutputMode=1\r\nAutoPlay=0\r\nWindowLeft=1500\r\nWindowTop=1500\r\nWindowWidth=9000\r\n"
                 "WindowHeight=9000\r\n" +
                 c.settings);
        delete window;
        Open(c.switches);
        ASSERT_TRUE(SpinUntil([&] { return window->isVisible(); }));
        const QSize client = window->centralWidget()->size();
        EXPECT_GT(client.width(), 500);
        EXPECT_EQ(window->Widget(Control::ePic, PanelPic)->geometry(),
                  QRect(0, client.height() - c.panel, client.width(), c.panel));
        EXPECT_EQ(list->geometry(), QRect(8, 32, client.width() - 16, client.height() - c.panel - 40));
    }
}

// Ctrl+S and Ctrl+D typed with Ctrl let go first (as xdotool and fast typists do) run their menu
// items only: the bare S (repeat single) and D (random) must not follow on the key's release.
TEST_F(WindowManager, CtrlShortcutsDoNotRunTheBareLettersCommand) {
    Open();
    list->setFocus();
    ASSERT_TRUE(Activate(*window));
    p().settings.RepeatMode = 1;
    bool fading = p().settings.Fading;
    // "f" (fading) as the last key: once it has acted, every key before it has been handled.
    auto type = [&](const char* keys) {
        fading = !fading;
        return XDo({QStringLiteral("key"), QLatin1String(keys), QStringLiteral("f")}) &&
               SpinUntil([&] { return p().settings.Fading == fading; });
    };
    const QString playlist = Path(QStringLiteral("velloria.m3u"));
    ASSERT_FALSE(QFile::exists(playlist));
    p().playlist.Append(Playlist::MakeRecord(HeaderEntry, false, dir.path()),
                        QStringLiteral("» ") + dir.path());
    ASSERT_TRUE(type("ctrl+s"));
    EXPECT_TRUE(QFile::exists(playlist)); // Ctrl+S saved the playlist
    EXPECT_EQ(p().settings.RepeatMode, 1);
    ASSERT_TRUE(type("ctrl+d"));
    EXPECT_EQ(p().settings.RepeatMode, 1);
    // The bare letters still act.
    ASSERT_TRUE(type("d"));
    EXPECT_EQ(p().settings.RepeatMode, 2);
    ASSERT_TRUE(type("s"));
    EXPECT_EQ(p().settings.RepeatMode, 0);
}

// A right click on another row pops up the Playlist menu for the rows the user selected: the
// selection and the focus row stay as they were.
TEST_F(WindowManager, ARightClickKeepsTheSelection) {
    Open();
    Playlist& rows = p().playlist;
    for (int i = 0; i < 8; ++i)
        rows.Append(Playlist::MakeRecord(StreamSong, false, Path(QStringLiteral("%1.mp3").arg(i))),
                    QStringLiteral("  %1.mp3").arg(i));
    QItemSelectionModel& selection = *list->selectionModel();
    list->setCurrentIndex(rows.index(1));
    selection.select(rows.index(1), QItemSelectionModel::ClearAndSelect);
    selection.select(rows.index(3), QItemSelectionModel::Select);
    ASSERT_TRUE(Activate(*window));
    const QPoint at = list->viewport()->mapToGlobal(list->visualRect(rows.index(6)).center());
    ASSERT_TRUE(XDo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                     QStringLiteral("click"), QStringLiteral("3")}));
    ASSERT_TRUE(SpinUntil([] { return QApplication::activePopupWidget() != nullptr; }));
    QApplication::activePopupWidget()->close();
    QList<int> selected;
    for (const QModelIndex& index : selection.selectedIndexes())
        selected << index.row();
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, (QList<int>{1, 3}));
    EXPECT_EQ(list->currentIndex().row(), 1);
}

// With the desktop's fonts the strip's texts show whole ("123", "<<", ">>", "Vol"), at the default
// size and at a larger one, and no box overlaps the next.
TEST_F(WindowManager, TheStripsTextsFitTheirBoxes) {
    const QFont original = QApplication::font();
    for (double points : {original.pointSizeF(), 13.0}) {
        SCOPED_TRACE(testing::Message() << points << " points");
        QFont font = original;
        font.setPointSizeF(points);
        QApplication::setFont(font);
        delete window;
        Open();
        p().settings.RepeatMode = 2;
        p().songControl.ApplyRepeatMode(); // "213"
        int right = 0;
        for (int i = 0; i <= 7; ++i) {
            auto* label = static_cast<QLabel*>(window->Widget(Control::eLabel, i));
            const QFontMetrics metrics(label->font());
            EXPECT_GE(label->width(), metrics.horizontalAdvance(label->text()) + 2 * label->frameWidth())
                << label->text().toStdString();
            EXPECT_GE(label->height(), metrics.height()) << label->text().toStdString();
            EXPECT_GT(label->x(), right) << label->text().toStdString();
            right = label->geometry().right();
        }
        EXPECT_GT(window->Widget(Control::eImage, TimerImage)->x(), right);
    }
    QApplication::setFont(original);
}

// The about window opened from the Info menu takes the keyboard: Esc typed next closes it, and the
// player goes on.
TEST_F(WindowManager, AboutFromTheMenuClosesWithEsc) {
    Open();
    ASSERT_TRUE(Activate(*window));
    p().menuCommands.Choose(QStringLiteral("mHm"), 2);
    ASSERT_TRUE(SpinUntil([&] { return splash.isVisible() && splash.isActiveWindow(); }));
    ASSERT_TRUE(XDo({QStringLiteral("key"), QStringLiteral("Escape")}));
    EXPECT_TRUE(SpinUntil([&] { return splash.isHidden(); }));
    EXPECT_TRUE(window->isVisible());
}

// The title bars carry only the windows' own buttons, as the window manager reads them from the
// Motif hints: the info window neither minimizes nor maximizes, the help viewer minimizes but does
// not maximize (its border still resizes it), the main window does both.
TEST_F(WindowManager, TheTitleBarsCarryOnlyTheWindowsOwnButtons) {
    Open();
    constexpr unsigned MinimizeButton = 0x20, MaximizeButton = 0x40; // Motif decoration bits
    // The decorations asked of the window manager, for the shown window titled `title`.
    auto decorations = [](const QString& title) {
        unsigned bits = 0;
        EXPECT_TRUE(SpinUntil([&] {
            const QString id =
                RunTool(QStringLiteral("xdotool"),
                        {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                         QStringLiteral("^%1$").arg(QRegularExpression::escape(title))})
                    .out.trimmed()
                    .section(u'\n', -1);
            const QStringList hints = RunTool(QStringLiteral("xprop"),
                                              {QStringLiteral("-id"), id, QStringLiteral("_MOTIF_WM_HINTS")})
                                          .out.section(u'=', 1)
                                          .split(u',');
            if (hints.size() < 3) return false;
            bits = hints[2].trimmed().toUInt(nullptr, 16);
            return true;
        })) << title.toStdString();
        return bits;
    };
    splash.ShowAbout(false, QChar());
    const unsigned info = decorations(Text(100));
    EXPECT_EQ(info & (MinimizeButton | MaximizeButton), 0u) << std::hex << info;
    splash.hide();
    window->OpenHelp();
    const unsigned help = decorations(Text(450));
    EXPECT_EQ(help & (MinimizeButton | MaximizeButton), MinimizeButton) << std::hex << help;
}

// "Invalid time" belongs to the timer dialog that raised it: once it is closed the keyboard is back
// in the dialog's time box, so the corrected time typed next and Enter set the timer (they neither
// change the volume nor the song). Esc then leaves the timer as it was.
TEST_F(WindowManager, AMessageGivesTheKeyboardBackToTheDialogThatRaisedIt) {
    Open();
    ASSERT_TRUE(Activate(*window));
    const int volume = p().settings.Volume;
    window->OpenTimerDialog();
    frmTimer* dialog = nullptr;
    ASSERT_TRUE(SpinUntil([&] {
        dialog = window->findChild<frmTimer*>();
        return dialog && dialog->isVisible();
    }));
    ASSERT_TRUE(Activate(*dialog));
    dialog->eSelect[StartAtTime]->click();
    dialog->eText[0]->setFocus();
    dialog->eText[0]->selectAll();
    // The message runs its own event loop: it is answered from there, by a key typed through the
    // X server as a user would.
    QWidget* owner = nullptr;
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (!box || !box->isActiveWindow()) return;
        answer.stop();
        owner = box->parentWidget();
        QProcess::startDetached(QStringLiteral("xdotool"), {QStringLiteral("key"), QStringLiteral("Return")});
    });
    answer.start();
    ASSERT_TRUE(XDo({QStringLiteral("type"), QStringLiteral("24:00")}));
    ASSERT_TRUE(XDo({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(SpinUntil([&] { return owner != nullptr && !QApplication::activeModalWidget(); }));
    EXPECT_EQ(owner, dialog);
    ASSERT_TRUE(SpinUntil([&] { return dialog->isActiveWindow() && dialog->eText[0]->hasFocus(); }))
        << "the keyboard went to "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");

    const int now = TimerState::CurrentMinute(p().clock);
    const int later = (now + 61) % TimerState::MinutesPerDay;
    const QString entry = QStringLiteral("%1:%2")
                              .arg(later / 60, 2, 10, QLatin1Char('0'))
                              .arg(later % 60, 2, 10, QLatin1Char('0'));
    dialog->eText[0]->selectAll();
    ASSERT_TRUE(XDo({QStringLiteral("type"), entry}));
    ASSERT_TRUE(XDo({QStringLiteral("key"), QStringLiteral("Return")}));
    ASSERT_TRUE(SpinUntil([&] { return p().timer.TimerMode == StartAtTime; }));
    EXPECT_EQ(p().timer.TimerTarget, later);
    EXPECT_EQ(p().settings.Volume, volume);

    // Opened again, Esc leaves the timer as it is.
    window->OpenTimerDialog();
    QPointer<frmTimer> again;
    ASSERT_TRUE(SpinUntil([&] {
        for (frmTimer* d : window->findChildren<frmTimer*>())
            if (d->isVisible()) again = d;
        return again != nullptr;
    }));
    ASSERT_TRUE(Activate(*again));
    again->eSelect[0]->click();
    ASSERT_TRUE(XDo({QStringLiteral("key"), QStringLiteral("Escape")}));
    ASSERT_TRUE(SpinUntil([&] { return !again || !again->isVisible(); }));
    EXPECT_EQ(p().timer.TimerMode, StartAtTime);
    EXPECT_EQ(p().timer.TimerTarget, later);
}

// Closing "Autorefresh setup" after a change runs the refresh with the window out of the way; the
// main window stays as it was (openbox minimizes a dialog's main window with the dialog).
TEST_F(WindowManager, ClosingTheAutorefreshSetupLeavesTheMainWindowAsItWas) {
    Open();
    ASSERT_TRUE(Activate(*window));
    const QString music = Path(QStringLiteral("Music"));
    ASSERT_TRUE(QDir().mkpath(music + QStringLiteral("/Rock")));
    window->OpenAutoRefreshSetup();
    QDialog* setup = nullptr;
    ASSERT_TRUE(SpinUntil([&] {
        setup = window->findChild<QDialog*>(QStringLiteral("frmAutoRefresh"));
        return setup && setup->isVisible();
    }));
    ASSERT_TRUE(Activate(*setup));
    auto* list = setup->findChild<QListWidget*>(QStringLiteral("lDirList"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(music)});
    const QPoint at = list->viewport()->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    ASSERT_EQ(list->count(), 1);
    setup->findChild<QPushButton*>(QStringLiteral("eButton3"))->click();
    ASSERT_TRUE(SpinUntil([&] { return !p().autoRefresh.AutoRefreshSetupOpen; }));
    // Give the window manager time to act on whatever the closing asked of it.
    SpinUntil([] { return false; }, 1000);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->windowState() & Qt::WindowMinimized, 0);
}

} // namespace
