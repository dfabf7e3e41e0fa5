// Files dragged from another program through the X server (XDND, as from a file manager) and
// dropped on the playlist join it. The source is a small program of its own; xdotool moves the
// pointer as a user's hand would, waiting for the window to see the drag before letting go.
#include "support/FakeClock.h"
#include "support/RecordingSoundLibrary.h"
#include "support/TestApplication.h"
#include "support/ToolRun.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListView>
#include <QProcess>
#include <QTemporaryDir>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Tells whether a drag has moved over the window.
struct DragSeen : QObject {
    bool moved = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::DragMove || event->type() == QEvent::DragEnter) moved = true;
        return false;
    }
};

bool XDo(const QStringList& arguments) {
    return RunTool(QStringLiteral("xdotool"), arguments).exitCode == 0;
}

TEST(DragFromAnotherProgram, DroppedFilesJoinThePlaylist) {
    TestApplication<QApplication>("dragdrop_x11_tests");
    QTemporaryDir dir;
    // The folder stands for a copy of the player marked portable: its files live beside it.
    ASSERT_TRUE(QFile(dir.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly));
    const QString music = dir.filePath(QStringLiteral("my music"));
    QDir().mkpath(music);
    const QStringList songs{music + QStringLiteral("/b & c.ogg"), music + QStringLiteral("/a.mp3")};
    for (const QString& song : songs)
        QFile(song).open(QIODevice::WriteOnly);
    {
        QFile ini(dir.filePath(QStringLiteral("velloria.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("AutoPlay=0\r\n");
    }

    FakeClock clock;
    RecordingSoundLibrary sound;
    frmInfo splash;
    auto* window = new frmPlayer(clock, splash);
    window->player().sound.UseLibrary(&sound);
    ASSERT_TRUE(window->Load({dir.filePath(QStringLiteral("velloria")), {QStringLiteral("/VISIBLE")}, 1}));
    window->move(300, 40);
    window->show();
    QWidget* list = window->findChild<QListView*>(QStringLiteral("lPlayList(0)"))->viewport();
    ASSERT_TRUE(SpinUntil([&] { return list->isVisible() && window->windowHandle()->isExposed(); }));

    QProcess source;
    source.start(QStringLiteral(VELLORIA_DRAG_SOURCE), songs);
    ASSERT_TRUE(SpinUntil([&] { return source.canReadLine() || source.state() == QProcess::NotRunning; }));
    ASSERT_EQ(source.readLine().trimmed(), "ready");

    // Press on the source (it starts the drag at once), then move over the list until the window
    // has seen the drag arrive, and let go there.
    DragSeen seen;
    window->installEventFilter(&seen);
    ASSERT_TRUE(XDo({"mousemove", "60", "60", "mousedown", "1"}));
    const QPoint target = list->mapToGlobal(QPoint(list->width() / 2, list->height() / 2));
    for (int step = 0; step < 60 && !seen.moved; ++step) {
        ASSERT_TRUE(XDo({"mousemove", QString::number(target.x() + step % 5), QString::number(target.y())}));
        SpinUntil([&] { return seen.moved; }, 500);
    }
    EXPECT_TRUE(seen.moved);
    ASSERT_TRUE(XDo({"mouseup", "1"}));
    const Playlist& playlist = window->player().playlist;
    EXPECT_TRUE(SpinUntil([&] { return playlist.EntryCount() == 3; }));
    ASSERT_EQ(playlist.EntryCount(), 3);
    EXPECT_EQ(playlist.EntryText(0), QString(Playlist::HeaderMark) + u' ' + music);
    EXPECT_EQ(playlist.Path(1), songs[0]);
    EXPECT_EQ(playlist.Path(2), songs[1]);
    // The source learns that its files were copied.
    EXPECT_TRUE(SpinUntil([&] { return source.canReadLine(); }));
    EXPECT_EQ(source.readLine().trimmed(), "ended 1");

    source.kill();
    source.waitForFinished();
    for (int id = SpectrumTimerId; id <= MiniDisplayTimerId; ++id)
        clock.KillTimer(id);
    delete window;
}

} // namespace
