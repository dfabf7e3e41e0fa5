// Drops on the real main window (offscreen platform) with synthetic drag events: files from a file
// manager on the playlist, on a strip label, with Alt held for the popup; text that names no file;
// a locked player; the playlist's own entries dragged onto a label; and the Tools windows.
#include "playlist/FileUris.h"
#include "playlist/frmCPList.h"
#include "playlist/frmExport.h"
#include "support/FakeClock.h"
#include "support/RecordingSoundLibrary.h"
#include "support/TestApplication.h"
#include "ui/widgets/MenuMirror.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DropWindowTest : public ::testing::Test {
protected:
    DropWindowTest() : window(new frmPlayer(clock, splash)) {
        window->player().sound.UseLibrary(&sound);
        for (const char* file : {"music/a.mp3", "music/b.ogg"})
            QFile(Path(QLatin1String(file))).open(QIODevice::WriteOnly);
    }
    ~DropWindowTest() override {
        for (int id = SpectrumTimerId; id <= MiniDisplayTimerId; ++id)
            clock.KillTimer(id);
        delete window;
    }
    QString Path(const QString& name) const {
        QDir().mkpath(dir.filePath(QStringLiteral("music")));
        return dir.filePath(name);
    }
    void Start(const QStringList& arguments = {}) {
        ASSERT_TRUE(window->Load({dir.filePath(QStringLiteral("velloria")), arguments, 1}));
        window->show();
        QApplication::processEvents();
    }
    Player& p() { return window->player(); }
    QWidget* List() { return window->findChild<QListView*>(QStringLiteral("lPlayList(0)"))->viewport(); }
    QWidget* Label(int index) { return window->Widget(Control::eLabel, index); }
    // A drag that enters `target`, moves and is dropped there; true when the target took it.
    bool Drop(QWidget* target, const QMimeData& data, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        const QPoint at(target->width() / 2, target->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &enter);
        if (!enter.isAccepted()) return false;
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
        QApplication::sendEvent(target, &drop);
        QApplication::processEvents(); // the drop is acted on from the event loop
        return drop.isAccepted();
    }
    QMimeData* Files(const QStringList& files) {
        auto* data = new QMimeData;
        data->setData(QStringLiteral("text/uri-list"), UriListOf(files));
        owned.emplace_back(data);
        return data;
    }
    QStringList Paths() {
        QStringList paths;
        for (int i = 0; i < p().playlist.EntryCount(); ++i)
            paths << p().playlist.Path(i);
        return paths;
    }

    struct ApplicationFirst {
        ApplicationFirst() { TestApplication<QApplication>("dragdrop_window_tests"); }
    } applicationFirst; // before any window
    QTemporaryDir dir;
    // The folder stands for a copy of the player marked portable: its files live beside it.
    const bool portable = QFile(dir.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly);
    FakeClock clock;
    RecordingSoundLibrary sound;
    frmInfo splash;
    frmPlayer* window;
    std::vector<std::unique_ptr<QMimeData>> owned;
};

TEST_F(DropWindowTest, FilesDroppedOnThePlaylistAreAddedAndAltAsksWhatToDo) {
    Start({"/VISIBLE"});
    p().settings.AutoPlay = false;
    EXPECT_TRUE(Drop(List(), *Files({Path("music/b.ogg")})));
    EXPECT_EQ(Paths(), (QStringList{"", Path("music/b.ogg")}));

    // With Alt held the popup offers what to do; "Play item(s) next" queues the first new song.
    EXPECT_TRUE(Drop(List(), *Files({Path("music/a.mp3"), Path("music/b.ogg")}), Qt::AltModifier));
    QMenu* popup = window->menus().Menu(QStringLiteral("mPP"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->defaultAction(), window->menus().Action(QStringLiteral("mPPMenu"), 0));
    window->menus().Action(QStringLiteral("mPPMenu"), 6)->trigger();
    EXPECT_EQ(p().playlist.NextPath, Path("music/a.mp3"));
    popup->hide();

    // Text that names no file is not taken.
    QMimeData text;
    text.setText(Path("music/a.mp3"));
    EXPECT_FALSE(Drop(List(), text));
    EXPECT_EQ(p().playlist.EntryCount(), 5);
}

TEST_F(DropWindowTest, FilesDroppedOnTheNextLabelAreQueuedAndOwnEntriesOnlyReachTheLabels) {
    Start({"/VISIBLE"});
    p().settings.AutoPlay = false;
    EXPECT_TRUE(Drop(Label(4), *Files({Path("music/a.mp3")})));
    EXPECT_EQ(p().playlist.NextPath, Path("music/a.mp3"));

    // The playlist's own entries on the move: the list leaves them, the play label plays the focus row.
    p().playlist.SelectEntry(1, false);
    const QStringList carried = p().dragDrop.lPlayList_OLEStartDrag();
    EXPECT_EQ(carried, QStringList{Path("music/a.mp3")});
    QMimeData* own = Files(carried);
    EXPECT_FALSE(Drop(List(), *own));
    EXPECT_TRUE(Drop(Label(1), *own));
    p().dragDrop.lPlayList_OLECompleteDrag();
    EXPECT_EQ(p().playlist.EntryCount(), 2);
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(p().play.SongPath, Path("music/a.mp3"));
}

TEST_F(DropWindowTest, ALockedPlayerTakesNoDrops) {
    Start({"/KIOSK"});
    EXPECT_FALSE(Drop(List(), *Files({Path("music/a.mp3")})));
    EXPECT_FALSE(Drop(Label(1), *Files({Path("music/a.mp3")})));
    EXPECT_EQ(p().playlist.EntryCount(), 0);
}

TEST_F(DropWindowTest, ToolsWindowsMakeACustomPlaylistAndOfferOnlyTheExportsThatExist) {
    Start({"/VISIBLE"});
    p().settings.AutoPlay = false;
    Drop(List(), *Files({Path("music/a.mp3"), Path("music/b.ogg")}));
    window->menus().Action(QStringLiteral("mTMenu"), 5)->trigger();
    auto* search = window->findChild<frmCPList*>();
    ASSERT_NE(search, nullptr);
    EXPECT_TRUE(p().customPlaylist.CPListOpen);
    search->eText->setPlainText(QStringLiteral("B.OGG\nnone"));
    search->eCheck->setChecked(false);
    search->eButton[0]->click();
    EXPECT_EQ(p().playlist.EntryCount(), 6);
    EXPECT_EQ(p().playlist.Path(4), Path("music/b.ogg"));
    search->eButton[1]->click(); // "&Cancel" closes and keeps the text
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->findChild<frmCPList*>(), nullptr);
    EXPECT_FALSE(p().customPlaylist.CPListOpen);
    EXPECT_EQ(p().customPlaylist.SearchText, "B.OGG\nnone");

    window->menus().Action(QStringLiteral("mTMenu"), 7)->trigger();
    auto* exporter = window->findChild<frmExport*>();
    ASSERT_NE(exporter, nullptr);
    EXPECT_TRUE(exporter->eSelect[0]->isChecked());
    EXPECT_TRUE(exporter->eSelect[1]->isEnabled());
    EXPECT_FALSE(exporter->eSelect[2]->isEnabled());
    EXPECT_FALSE(exporter->eSelect[3]->isEnabled());
    // A second opening brings the same window forward.
    window->menus().Action(QStringLiteral("mTMenu"), 7)->trigger();
    EXPECT_EQ(window->findChildren<frmExport*>().size(), 1);
    p().view.UnloadSecondaryWindows();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(p().playlistExport.ExportOpen);
}

} // namespace
