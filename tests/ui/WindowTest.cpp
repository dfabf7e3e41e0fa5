// The real main window on the offscreen platform, started the way the player starts, with a
// recording sound library.
#include "AudioFixtures.h"
#include "support/FakeClock.h"
#include "support/RecordingSoundLibrary.h"
#include "ui/MenuTable.h"
#include "ui/widgets/MenuMirror.h"
#include "ui/widgets/Pictures.h"
#include "ui/windows/frmHelp.h"
#include "ui/windows/frmInfo.h"
#include "ui/windows/frmPlayer.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

int argc = 1;
char arg0[] = "ui_window_tests";
char* argv[] = {arg0, nullptr};

class WindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
    WindowTest() : window(new frmPlayer(clock, splash)) { window->player().sound.UseLibrary(&sound); }
    ~WindowTest() override {
        for (int id = SpectrumTimerId; id <= MiniDisplayTimerId; ++id)
            clock.KillTimer(id);
        delete window;
    }
    void Start(const QStringList& arguments = {}) {
        ASSERT_TRUE(window->Load({dir.filePath(QStringLiteral("velloria")), arguments, 1}));
        QApplication::processEvents();
    }
    Player& p() { return window->player(); }
    QAction* Action(const char* items, int index) {
        return window->menus().Action(QLatin1String(items), index);
    }
    void Release(QWidget* widget, Qt::MouseButton button) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
        QApplication::sendEvent(widget, &release);
    }

    QTemporaryDir dir;
    // The folder stands for a copy of the player marked portable: its files live beside it.
    const bool portable = QFile(dir.filePath(QStringLiteral("portable"))).open(QIODevice::WriteOnly);
    FakeClock clock;
    RecordingSoundLibrary sound;
    frmInfo splash;
    frmPlayer* window;
};

} // namespace

TEST_F(WindowTest, MenusAreBuiltFromTheTableWithCaptionsKeysAndVisibility) {
    Start({"/SECURE"});
    QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 6);
    EXPECT_EQ(bar[0]->text(), "&File");
    EXPECT_EQ(bar[5]->text(), "&Info");

    QAction* addFiles = Action("mFMenu", 1);
    ASSERT_NE(addFiles, nullptr);
    EXPECT_EQ(addFiles->text(), "Add d&irectory...");
    EXPECT_EQ(addFiles->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    EXPECT_TRUE(addFiles->isVisible());
    EXPECT_FALSE(Action("mFMenu", 0)->isVisible()); // "/SECURE"
    EXPECT_TRUE(Action("mFMenu", 12)->isSeparator());
    EXPECT_EQ(Action("mCMenu", 13)->menu(), window->menus().Menu(QStringLiteral("mCVolume")));
    EXPECT_TRUE(Action("mCMenu", 8)->isChecked());
    EXPECT_FALSE(Action("mCMenu", 7)->isChecked());

    // Every item of the table has its action, in index order within its menu.
    for (const MenuDef& def : MenuTable()) {
        QMenu* menu = window->menus().Menu(QLatin1String(def.items));
        ASSERT_NE(menu, nullptr);
        QList<QAction*> actions = menu->actions();
        ASSERT_GE(actions.size(), static_cast<qsizetype>(def.itemDefs.size())) << def.items;
        for (size_t i = 0; i < def.itemDefs.size(); ++i)
            EXPECT_EQ(actions[static_cast<qsizetype>(i)], Action(def.items, def.itemDefs[i].index))
                << def.items;
    }

    // State changes reach the actions; the mark follows the logic, not the click.
    p().window.SetMenuChecked(QStringLiteral("mOMenu"), 6, true);
    EXPECT_TRUE(Action("mOMenu", 6)->isChecked());
    Action("mOMenu", 6)->trigger(); // toggles RemovePlayedSongs on; the logic keeps the mark
    EXPECT_TRUE(p().settings.RemovePlayedSongs);
    EXPECT_TRUE(Action("mOMenu", 6)->isChecked());
    Action("mOMenu", 6)->trigger();
    EXPECT_FALSE(Action("mOMenu", 6)->isChecked());

    // A caption of "-" turns an item into a separator; run-time items join their menu in order.
    p().window.SetMenuCaption(QStringLiteral("mFPLoad"), 3, QStringLiteral("&b.m3u"));
    p().window.SetMenuCaption(QStringLiteral("mFPLoad"), 2, QStringLiteral("&a.m3u"));
    QList<QAction*> load = window->menus().Menu(QStringLiteral("mFPLoad"))->actions();
    ASSERT_EQ(load.size(), 4);
    EXPECT_EQ(load[2]->text(), "&a.m3u");
    EXPECT_EQ(load[3]->text(), "&b.m3u");

    p().SetBusy(true);
    EXPECT_FALSE(bar[0]->isEnabled());
    p().SetBusy(false);
    EXPECT_TRUE(bar[0]->isEnabled());
}

TEST_F(WindowTest, WidgetsFollowTheLayoutRule) {
    Start();
    window->resize(600, 500);
    QApplication::processEvents();
    const QSize client = window->centralWidget()->size();
    QWidget* list = window->Widget(Control::lPlayList, PlayListView);
    EXPECT_EQ(list->geometry(), QRect(8, 32, client.width() - 16, client.height() - 91 - 40));
    QWidget* panel = window->Widget(Control::ePic, PanelPic);
    EXPECT_EQ(panel->geometry(), QRect(0, client.height() - 91, client.width(), 91));
    EXPECT_GE(window->Widget(Control::ePic, AnalyzerPic)->x(), 232);
    QWidget* drop = window->Widget(Control::eDropDown, HistoryList);
    EXPECT_EQ(drop->geometry().bottom() + 1, client.height() - 91);

    window->resize(12, 100); // as small as the window goes: nothing negative, no error
    QApplication::processEvents();
    const QSize narrow = window->centralWidget()->size();
    EXPECT_EQ(list->width(), std::max(narrow.width() - 16, 0));
    EXPECT_EQ(list->height(), std::max(narrow.height() - 91 - 40, 0));
    // The spectrum box stays 6 pixels right of the timer image (232 with the designed strip), and
    // the window stays wide enough to hold it.
    const int timerRight = window->Widget(Control::eImage, TimerImage)->geometry().right() + 1;
    const QRect spectrum = window->Widget(Control::ePic, AnalyzerPic)->geometry();
    EXPECT_GE(spectrum.x(), std::max(timerRight + 6, 232));
    EXPECT_LE(spectrum.right() + 8, narrow.width() - 1);
}

TEST_F(WindowTest, StripClicksReachTheLogicAndTheQueueShows) {
    Start();
    Playlist& list = p().playlist;
    list.Append(Playlist::MakeRecord(HeaderEntry, false, QStringLiteral("/m")), QStringLiteral("» /m"));
    list.Append(Playlist::MakeRecord(StreamSong, false, QStringLiteral("/m/next.mp3")),
                QStringLiteral("    next.mp3"));
    p().play.Playing = true;
    list.NextPath = QStringLiteral("/m/next.mp3");
    list.NextEntry = 1;
    p().UpdateDisplay(DisplayUpdate::QueueSet);
    auto* next = static_cast<QLabel*>(window->Widget(Control::eLabel, NextLabel));
    EXPECT_TRUE(next->autoFillBackground());
    EXPECT_EQ(next->toolTip(), "next.mp3");
    EXPECT_EQ(next->text(), ">>");
    EXPECT_EQ(Action("mCMenu", 3)->text(), "S&top / abort next song (v)");

    Release(window->Widget(Control::eLabel, StopLabel), Qt::LeftButton); // "[]" aborts the queue only
    EXPECT_TRUE(list.NextPath.isEmpty());
    EXPECT_FALSE(next->autoFillBackground());
    EXPECT_TRUE(p().play.Playing);

    Release(window->Widget(Control::eLabel, RepeatModeLabel), Qt::LeftButton); // repeat label
    EXPECT_EQ(p().settings.RepeatMode, 2);
    Release(window->Widget(Control::eLabel, DirectoryLabel), Qt::LeftButton); // directory label
    EXPECT_TRUE(window->Widget(Control::eDropDown, DirectoriesList)->isVisible());
}

TEST_F(WindowTest, CaptionAndIconFollowTheState) {
    Start();
    p().play.Playing = true;
    p().play.SongTitle = QStringLiteral("A song");
    p().UpdateDisplay(DisplayUpdate::State);
    EXPECT_EQ(window->windowTitle(), "A song");
    EXPECT_FALSE(window->windowIcon().isNull());
    p().guards.Refreshing = true;
    p().UpdateDisplay(DisplayUpdate::State);
    auto* picX = static_cast<QLabel*>(window->Widget(Control::ePicX, StatePicture));
    EXPECT_TRUE(picX->isVisible());
    EXPECT_FALSE(picX->pixmap().isNull());
    EXPECT_EQ(picX->toolTip(), "Refreshing");
}

// Pictures are drawn when their control is first shown, and icons at a size when it is asked for:
// what shows then is the picture the state names, at the control's size, also when the picture
// changed while the control was hidden; later changes are drawn again.
TEST_F(WindowTest, PicturesShownAreThoseTheStateNames) {
    Start();
    WindowState& w = p().window;
    auto* picX = static_cast<QLabel*>(window->Widget(Control::ePicX, StatePicture));
    const auto shows = [picX](int picture) {
        const QImage expected = PicturePixmap(picture, picX->size(), picX->devicePixelRatioF()).toImage();
        return !expected.isNull() && picX->pixmap().toImage() == expected;
    };
    ASSERT_FALSE(picX->isVisible());
    w.SetPicture(Control::ePicX, StatePicture, 210);
    w.SetPicture(Control::ePicX, StatePicture, 211);
    w.SetVisible(Control::ePicX, StatePicture, true);
    EXPECT_TRUE(shows(211));
    w.SetPicture(Control::ePicX, StatePicture, 210);
    EXPECT_TRUE(shows(210));
    w.SetPlace(Control::ePicX, StatePicture, {312, 40, 24, 24});
    EXPECT_TRUE(shows(210));
    // Text in the picture's place, then the same picture again.
    w.SetPicture(Control::ePicX, StatePicture, 0);
    w.SetCaption(Control::ePicX, StatePicture, QStringLiteral("text"));
    EXPECT_TRUE(picX->pixmap().isNull());
    w.SetPicture(Control::ePicX, StatePicture, 210);
    EXPECT_TRUE(shows(210));

    // The window icon offers the desktop its sizes and draws each as the picture.
    const QIcon icon = window->windowIcon();
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    for (int side : {16, 48})
        EXPECT_EQ(icon.pixmap(QSize(side, side), 1.0).toImage(),
                  PicturePixmap(w.Icon, QSize(side, side)).toImage())
            << side;
}

TEST(Pictures, EveryPictureTheWindowShowsExistsAndDraws) {
    if (!QApplication::instance()) new QApplication(argc, argv);
    for (int n : {200, 201, 202, 203, 204, 205, 210, 211, 220, 221, 222, 223, 224, 225, 226, 230, 231, 240}) {
        ASSERT_TRUE(PictureExists(n)) << n;
        const QImage image = PicturePixmap(n, QSize(16, 16)).toImage();
        ASSERT_FALSE(image.isNull()) << n;
        // Something is drawn: not every pixel is transparent.
        bool drawn = false;
        for (int y = 0; y < 16 && !drawn; ++y)
            for (int x = 0; x < 16 && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << n;
    }
    // The state icons tell the states apart even at 16 pixels.
    std::vector<QImage> states;
    for (int n = 200; n <= 205; ++n)
        states.push_back(PicturePixmap(n, QSize(16, 16)).toImage());
    for (size_t a = 0; a < states.size(); ++a)
        for (size_t b = a + 1; b < states.size(); ++b)
            EXPECT_NE(states[a], states[b]) << 200 + a << " and " << 200 + b;
}

namespace {

// F1 opens one help viewer on the guide beside the executable, named after it; a second F1 keeps
// it; the exit unloads it.
TEST_F(WindowTest, HelpItemOpensOneViewerOnTheGuideBesideTheExecutable) {
    QFile guide(dir.filePath(QStringLiteral("velloria.txt")));
    ASSERT_TRUE(guide.open(QIODevice::WriteOnly));
    guide.write("Keys\r\n----\r\n  Z: previous\r\nFiles\r\n-----\r\n  velloria.ini\r\n");
    guide.close();
    Start();
    Action("mHm", 0)->trigger();
    Action("mHm", 0)->trigger();
    QList<frmHelp*> viewers;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* help = qobject_cast<frmHelp*>(w); help && help->isVisible()) viewers << help;
    ASSERT_EQ(viewers.size(), 1);
    EXPECT_EQ(viewers[0]->findChild<QLabel*>(QStringLiteral("eLabel"))->text(), QStringLiteral("Keys"));
    QPointer<frmHelp> viewer = viewers[0];
    window->UnloadSecondaryWindows();
    EXPECT_FALSE(viewer && viewer->isVisible());
}

} // namespace

namespace {

// "/FLAT" flattens the info window's buttons only; "/FFLAT" also the main window's "..." buttons.
TEST_F(WindowTest, FlatSwitchesFlattenTheirButtons) {
    struct Case {
        const char* name;
        QStringList switches;
        bool info, main;
    } cases[] = {
        {"none", {}, false, false}, {"/FLAT", {"/FLAT"}, true, false}, {"/FFLAT", {"/FFLAT"}, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmInfo info;
        frmPlayer* player = new frmPlayer(clock, info);
        player->player().sound.UseLibrary(&sound);
        ASSERT_TRUE(player->Load({dir.filePath(QStringLiteral("velloria")), c.switches, 1}));
        EXPECT_EQ(info.findChild<QPushButton*>(QStringLiteral("eButton0"))->isFlat(), c.info);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(player->findChild<QToolButton*>(QStringLiteral("eButton(%1)").arg(i))->autoRaise(),
                      c.main);
        for (int id = SpectrumTimerId; id <= MiniDisplayTimerId; ++id)
            clock.KillTimer(id);
        delete player;
    }
}

// Ink: pixels of `image` inside `area` that are not the list's background colour.
int InkIn(const QImage& image, const QRect& area, QColor background) {
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && image.pixelColor(x, y) != background) ++ink;
    return ink;
}

// With titles shown, what the user sees in the list: the tag's "Artist - Title", the length at the
// right edge, and the marked songs' total in a box at the bottom right; with titles off neither.
TEST_F(WindowTest, PlaylistShowsTitlesLengthsAndTheSelectionTotal) {
    ASSERT_EQ(MakeWithFfmpeg(dir.filePath("one.flac"),
                             {"-c:a", "flac", "-metadata", "artist=Band", "-metadata", "title=First"},
                             {65.0}),
              QString());
    ASSERT_EQ(MakeWav(dir.filePath("two.wav"), {3.0}), QString());
    Start(); // no settings file yet: titles shown
    Playlist& list = p().playlist;
    list.Append(Playlist::MakeRecord(HeaderEntry, false, dir.path()), QStringLiteral("» Music"));
    list.Append(Playlist::MakeRecord(StreamSong, false, dir.filePath("one.flac")),
                QStringLiteral("  one.flac"));
    list.Append(Playlist::MakeRecord(StreamSong, false, dir.filePath("two.wav")),
                QStringLiteral("  two.wav"));
    window->show();
    auto* view = window->findChild<QListView*>(QStringLiteral("lPlayList(0)"));
    ASSERT_NE(view, nullptr);
    QElapsedTimer waited;
    waited.start();
    while (list.data(list.index(2), Playlist::LengthRole).toString().isEmpty() && waited.elapsed() < 20000)
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(list.data(list.index(1), Qt::DisplayRole).toString().toStdString(), "  Band - First");
    EXPECT_EQ(list.data(list.index(0), Playlist::LengthRole).toString().toStdString(), "1:08");

    const QColor background = view->palette().color(QPalette::Base);
    const int charWidth = view->fontMetrics().horizontalAdvance(u'M');
    const auto lengthColumn = [&](int row) {
        const QRect r = view->visualRect(list.index(row));
        return QRect(view->viewport()->width() - 6 * charWidth, r.top(), 6 * charWidth, r.height());
    };
    const QRect corner(view->viewport()->width() - 16 * charWidth,
                       view->viewport()->height() - 2 * view->fontMetrics().height(), 16 * charWidth,
                       2 * view->fontMetrics().height());
    list.Selection().clearSelection();
    QApplication::processEvents();
    QImage shot = view->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row)
        EXPECT_GT(InkIn(shot, lengthColumn(row), background), 20) << "no length drawn in row " << row;
    EXPECT_EQ(InkIn(shot, corner, background), 0);

    list.Selection().select(QItemSelection(list.index(1), list.index(2)), QItemSelectionModel::Select);
    QApplication::processEvents();
    EXPECT_EQ(list.SelectionTotal().toStdString(), "2 songs, 1:08");
    shot = view->viewport()->grab().toImage();
    EXPECT_GT(InkIn(shot, corner, background), 50) << "no selection total drawn";

    p().playlistMenu.mPMenu_Click(23); // titles off
    QApplication::processEvents();
    list.Selection().clearSelection();
    QApplication::processEvents();
    EXPECT_FALSE(p().settings.ShowSongTitles);
    EXPECT_EQ(list.data(list.index(1), Qt::DisplayRole).toString().toStdString(), "  one.flac");
    shot = view->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(InkIn(shot, lengthColumn(row), background), 0) << "a length drawn in row " << row;
}

} // namespace
