// The real settings dialog and its page selector on Qt's offscreen platform: clicks on the
// widgets reach their settings, the page selector shows its page, the sound lists restart the
// engine, a disabled dialog does not close, and the start-up after a failed start opens it on
// the "Advanced" page with the sound lists marked.
#include "base/TextTable.h"
#include "settings/SettingsLine.h"
#include "settings/SetupDialog.h"
#include "settings/frmSetup.h"
#include "support/MainWindowFixture.h"
#include "support/PlayerFixture.h"
#include "support/QtPrinters.h"
#include "support/ToolRun.h"
#include "ui/widgets/MenuMirror.h"
#include "ui/windows/kwMenuA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>

namespace {

// Clicks a check box on its box, as a user does (a wide check box takes clicks only on its box and
// caption).
void Tick(QCheckBox* box) {
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// A player on fakes with the dialog open on it.
class SetupWindowTest : public PlayerFixture {
protected:
    SetupWindowTest() {
        TestApplication<QApplication>("setup_window_tests");
        window = std::make_unique<frmSetup>(
            p(), ShellIntegration({xdg.filePath("data"), xdg.filePath("config"), {}},
                                  QStringLiteral("/opt/velloria/velloria")));
        window->show();
    }

    QTemporaryDir xdg;
    std::unique_ptr<frmSetup> window;
};

TEST_F(SetupWindowTest, ControlsSitOnTheirPagesAndShowTheSettings) {
    EXPECT_EQ(window->windowTitle(), Text(500));
    // Never smaller than designed; the places themselves are the layout's (the window fit tests).
    EXPECT_GE(window->width(), 359);
    EXPECT_GE(window->height(), 286);
    EXPECT_EQ(window->eButton->text(), Text(509));
    EXPECT_EQ(window->eOptions[23]->parentWidget(), window->eFrame[1]);
    EXPECT_TRUE(window->eFrame[2]->isAncestorOf(window->eSndMode[0]));
    EXPECT_EQ(window->eSndMode[3]->count(), 7);
    EXPECT_TRUE(window->eOptions[8]->isChecked());
    EXPECT_EQ(window->eText[0]->text(), "7");
    EXPECT_FALSE(window->eText[0]->isEnabled());
    EXPECT_TRUE(window->eFrame[0]->isVisible());
    EXPECT_FALSE(window->eFrame[1]->isVisible() || window->eFrame[2]->isVisible());
    // Qt's offscreen platform has no tray: the minimize-to-tray box says what happens instead.
    ASSERT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_EQ(window->eOptions[9]->toolTip(), Text(546));
}

TEST_F(SetupWindowTest, EveryFileTypeCaptionShowsWhole) {
    window->kwMenuA1->SetCurrentItem(1);
    for (int type = 0; type < FileTypeCount; ++type) {
        const QCheckBox* box = window->eOptions[SetupControls::FileTypeBox(type)];
        const std::string caption = box->text().toStdString();
        EXPECT_LE(box->sizeHint().width(), box->width()) << caption;
        EXPECT_LE(box->fontMetrics().lineSpacing() * (box->text().count(u'\n') + 1), box->height())
            << caption;
        EXPECT_TRUE(box->toolTip().isEmpty()) << caption;
        EXPECT_TRUE(window->eFrame[1]->rect().contains(box->geometry())) << caption;
    }
    // Two columns side by side (WAV to WMA, then tracker, MIDI, CDA), each from the top down; the
    // rows overlap by the one pixel of their design at the most.
    for (int first = 11; first <= 14; ++first)
        for (int second = 15; second <= 17; ++second)
            EXPECT_LT(window->eOptions[first]->geometry().right(), window->eOptions[second]->x());
    for (int i = 12; i <= 17; ++i)
        if (i != 15) EXPECT_GE(window->eOptions[i]->y(), window->eOptions[i - 1]->geometry().bottom()) << i;
    for (int i = 14; i <= 17; ++i)
        EXPECT_LT(window->eOptions[i]->geometry().bottom(), window->eOptions[18]->y());
    // Today's formats in a row of their own under both columns.
    const QCheckBox* today = window->eOptions[SetupControls::FileTypeBox(7)];
    EXPECT_GE(today->y(), window->eOptions[14]->geometry().bottom());
    EXPECT_GE(today->y(), window->eOptions[17]->geometry().bottom());
    EXPECT_LT(today->geometry().bottom(), window->eOptions[18]->y());
}

TEST_F(SetupWindowTest, ClicksAndTypingReachTheSettings) {
    window->kwMenuA1->SetCurrentItem(1);
    Tick(window->eOptions[11]);
    EXPECT_EQ(p().settings.DisabledFiles, "10000110");
    Tick(window->eOptions[19]);
    EXPECT_EQ(p().settings.SkipStreams(), 70);
    ASSERT_TRUE(window->eText[0]->isEnabled());
    window->eText[0]->selectAll();
    QTest::keyClicks(window->eText[0], "2.5");
    EXPECT_EQ(p().settings.SkipStreams(), 25);
    window->kwMenuA1->SetCurrentItem(0);
    Tick(window->eOptions[26]);
    EXPECT_TRUE(p().settings.ShowElapsedTime);
    window->eSndMode[2]->activated(2); // the user picks "Play next"
    EXPECT_EQ(p().settings.PlaylistDoubleClick, 2);
}

TEST_F(SetupWindowTest, ChoosingAnotherOutputRestartsTheEngine) {
    window->kwMenuA1->SetCurrentItem(2);
    sound.Clear();
    window->eSndMode[0]->activated(1);
    EXPECT_EQ(p().settings.OutputMode, 1);
    EXPECT_FALSE(sound.CallsStartingWith("FSOUND_Init").empty());
    EXPECT_EQ(window->eSndMode[0]->currentIndex(), 1);
    EXPECT_TRUE(window->eSndMode[0]->isEnabled() && window->eButton->isEnabled());
    EXPECT_TRUE(window->eButton->isDefault());
}

TEST_F(SetupWindowTest, ADisabledDialogStaysOpenUntilEnabledAgain) {
    window->SetDialogEnabled(false);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    window->SetDialogEnabled(true);
    EXPECT_TRUE(window->close());
}

TEST_F(SetupWindowTest, ThePageSelectorShowsItsPageAndMarksTheCurrentItemByFocus) {
    kwMenuA* selector = window->kwMenuA1;
    QSignalSpy clicks(selector, &kwMenuA::ItemClick);
    QTest::mouseClick(selector->Caption(2), Qt::LeftButton);
    EXPECT_TRUE(window->eFrame[2]->isVisible());
    EXPECT_FALSE(window->eFrame[0]->isVisible());
    // A click on the current item raises the event again; the property set to its value does not.
    QTest::mouseClick(selector->Picture(2), Qt::LeftButton);
    selector->SetCurrentItem(2);
    EXPECT_EQ(clicks.count(), 2);
    QTest::keyClick(selector, Qt::Key_Up);
    EXPECT_TRUE(window->eFrame[1]->isVisible());
    QTest::keyClick(selector, Qt::Key_Up);
    QTest::keyClick(selector, Qt::Key_Up); // nothing above item 0
    EXPECT_EQ(clicks.count(), 4);
    EXPECT_EQ(selector->Items().CurrentItem(), 0);

    // The marks as drawn: the current caption on highlight while the selector has the focus, on
    // button face without it; the others on the list's own background.
    const QPalette& colours = selector->palette();
    auto background = [&](int item) {
        const QImage drawn = selector->grab().toImage();
        const QPoint corner = selector->Caption(item)->geometry().topLeft() + QPoint(1, 1);
        return drawn.pixelColor(corner * drawn.devicePixelRatio()).name();
    };
    selector->setFocus();
    QApplication::processEvents();
    if (selector->hasFocus()) {
        EXPECT_EQ(background(0), colours.color(QPalette::Highlight).name());
        window->eButton->setFocus();
        QApplication::processEvents();
    }
    EXPECT_EQ(background(0), colours.color(QPalette::Button).name());
    EXPECT_EQ(background(1), colours.color(QPalette::Base).name());
    EXPECT_NE(colours.color(QPalette::Button), colours.color(QPalette::Base));
}

TEST_F(SetupWindowTest, AShortSelectorScrollsWithItsButtons) {
    kwMenuA selector;
    selector.resize(81, 80);
    selector.SetItemCount(3);
    selector.SetItem(3, "past the end", 250); // ignored
    selector.SetItem(0, "first", 250, "tip");
    selector.show();
    EXPECT_FALSE(selector.ScrollButton(0)->isVisible());
    EXPECT_TRUE(selector.ScrollButton(1)->isVisible());
    EXPECT_EQ(selector.Caption(0)->toolTip(), "tip");
    QTest::mouseClick(selector.ScrollButton(1), Qt::LeftButton);
    EXPECT_EQ(selector.Items().TopItem(), 1);
    EXPECT_EQ(selector.Picture(1)->geometry(), QRect(24, 16, 32, 32));
    EXPECT_TRUE(selector.ScrollButton(0)->isVisible());
    EXPECT_EQ(selector.ScrollButton(1)->geometry(), QRect(81 - 17 - 3, 80 - 17 - 3, 17, 17));
}

class SetupFromMainWindowTest : public MainWindowFixture {
protected:
    SetupFromMainWindowTest() {
        qputenv("XDG_DATA_HOME", xdg.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", xdg.filePath("config").toUtf8());
    }
    QTemporaryDir xdg;
};

TEST_F(SetupFromMainWindowTest, AFailedStartOpensTheAdvancedPageWithTheSoundListsMarked) {
    Settings("OutputMode=0\r\nAutoPlay=0\r\nFailSave\r\n");
    Open();
    frmSetup* setup = window->SetupWindow();
    ASSERT_NE(setup, nullptr);
    EXPECT_TRUE(p().view.SetupOpen());
    EXPECT_TRUE(setup->eFrame[2]->isVisible());
    // The mark as drawn: the highlight colour around the two sound lists.
    const QImage drawn = setup->cPic->grab().toImage();
    EXPECT_EQ(drawn.pixelColor(QPoint(1, 1) * drawn.devicePixelRatio()).name(),
              setup->palette().color(QPalette::Highlight).name());
    EXPECT_EQ(setup->kwMenuA1->Items().CurrentItem(), 2);
    // A crossfade greys the dialog; closing it then does nothing.
    p().view.EnableSetupWindows(false);
    EXPECT_FALSE(setup->close());
    p().view.EnableSetupWindows(true);
    EXPECT_TRUE(setup->close());
    EXPECT_TRUE(SpinUntil([&] { return !p().view.SetupOpen(); }));
}

TEST_F(SetupFromMainWindowTest, TheDialogOpensInTheMiddleOfTheScreenWhereverTheMainWindowIs) {
    Open();
    window->move(0, 0);
    QApplication::processEvents();
    const QPoint middle = window->screen()->availableGeometry().center();
    ASSERT_GT((window->frameGeometry().center() - middle).manhattanLength(), 50);
    p().view.OpenSetup(0, false);
    frmSetup* setup = window->SetupWindow();
    ASSERT_NE(setup, nullptr);
    // Within the window frame's few pixels, which are not known before the dialog is first shown.
    EXPECT_LE((setup->frameGeometry().center() - middle).manhattanLength(), 8);
    EXPECT_TRUE(setup->close());
}

TEST_F(SetupFromMainWindowTest, APresetAppliedWhileTheDialogIsOpenShowsInItsControls) {
    // The sound output is the machine's own: a preset never carries it.
    QFile preset(Path(QStringLiteral("velloria.ps0")));
    ASSERT_TRUE(preset.open(QIODevice::WriteOnly));
    preset.write("Name=Party\r\nOutputMode=0\r\nPlaylistDoubleClick=2\r\nShowElapsedTime=1\r\n"
                 "ShowTrayIcon=0\r\nMinimizeToTray=0\r\nDisabledFiles=0100000\r\nSkipStreams=25\r\n"
                 "SkipTrackers=-40\r\n");
    preset.close();
    Open();
    p().view.OpenSetup(1, false);
    frmSetup* setup = window->SetupWindow();
    ASSERT_NE(setup, nullptr);
    ASSERT_FALSE(setup->eOptions[12]->isChecked());
    window->menus().Action(QStringLiteral("mOLoadPSet"), 4)->trigger();

    EXPECT_EQ(p().settings.PlaylistDoubleClick, 2);
    EXPECT_EQ(setup->eSndMode[2]->currentIndex(), 2);
    EXPECT_TRUE(setup->eOptions[26]->isChecked());
    EXPECT_FALSE(setup->eOptions[8]->isChecked() || setup->eOptions[9]->isChecked());
    EXPECT_FALSE(setup->eSndMode[3]->isEnabled() || setup->eSndMode[4]->isEnabled()); // no tray
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(setup->eOptions[11 + k]->isChecked(), k == 1) << "file type " << k;
    EXPECT_TRUE(setup->eOptions[19]->isChecked());
    EXPECT_EQ(setup->eText[0]->text(), "2.5");
    EXPECT_TRUE(setup->eText[0]->isEnabled());
    EXPECT_FALSE(setup->eOptions[20]->isChecked());
    EXPECT_EQ(setup->eText[1]->text(), "4");
    EXPECT_FALSE(setup->eText[1]->isEnabled());
    EXPECT_EQ(setup->eSndMode[0]->currentIndex(), 1); // the null output the player runs on
    EXPECT_TRUE(setup->eFrame[1]->isVisible());       // still on the page it showed

    // The dialog goes on from the preset's values: clearing the skip box keeps its minutes.
    Tick(setup->eOptions[19]);
    EXPECT_EQ(p().settings.SkipStreams(), -25);
    EXPECT_TRUE(setup->close());
}

} // namespace
