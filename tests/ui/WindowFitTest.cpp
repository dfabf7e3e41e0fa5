// Every window and dialog of the player, opened on a real X server under openbox, shows its texts
// whole and keeps its children inside: the main window stopped and playing with the analyzer, the
// info window as splash, error and about window, the settings dialog on each page, the preset
// manager, the timer dialog, the countdown, the autorefresh setup, the custom playlist, the export
// window, the help viewer and the mini display. The suite runs at the desktop's default font, at a
// 13 point font (VELLORIA_TEST_FONT_POINTS) and at QT_SCALE_FACTOR=2 (ctest entries of their own).
// What only pixels show (the analyzer's bars, the page selector's mark) is checked on images.
#include "ui/WindowFit.h"

#include "Fixtures.h"
#include "base/TextTable.h"
#include "playback/FrequencyAnalyzer.h"
#include "settings/frmSetup.h"
#include "support/MainWindowFixture.h"
#include "support/ToolRun.h"
#include "ui/TextContrast.h"
#include "ui/windows/kwMenuA.h"

#include <QImage>
#include <QLabel>
#include <QWindow>

namespace {

// The desktop's font as a user may set it: the application font, before any window exists.
class DesktopFont : public ::testing::Environment {
public:
    void SetUp() override {
        QApplication& app = TestApplication<QApplication>("velloria_window_tests");
        // A dark desktop: Qt's Fusion style with a dark palette.
        if (qEnvironmentVariable("VELLORIA_TEST_PALETTE") == QLatin1String("dark")) {
            QApplication::setStyle(QStringLiteral("Fusion"));
            QPalette dark;
            const QColor window(45, 45, 48), base(30, 30, 32), text(235, 235, 235), gray(128, 128, 128);
            dark.setColor(QPalette::Window, window);
            dark.setColor(QPalette::WindowText, text);
            dark.setColor(QPalette::Base, base);
            dark.setColor(QPalette::AlternateBase, window);
            dark.setColor(QPalette::ToolTipBase, base);
            dark.setColor(QPalette::ToolTipText, text);
            dark.setColor(QPalette::Text, text);
            dark.setColor(QPalette::Button, window);
            dark.setColor(QPalette::ButtonText, text);
            dark.setColor(QPalette::BrightText, Qt::white);
            dark.setColor(QPalette::Highlight, QColor(53, 132, 228));
            dark.setColor(QPalette::HighlightedText, Qt::white);
            dark.setColor(QPalette::PlaceholderText, gray);
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                dark.setColor(QPalette::Disabled, role, gray);
            QApplication::setPalette(dark);
        }
        const double points = qEnvironmentVariable("VELLORIA_TEST_FONT_POINTS").toDouble();
        if (points <= 0) return;
        QFont font = QApplication::font();
        font.setPointSizeF(points);
        app.setFont(font);
    }
};
const auto* const desktopFont = ::testing::AddGlobalTestEnvironment(new DesktopFont);

// The rows that are the user's: songs, folders, earlier songs, preset titles, autorefresh folders.
const QStringList UserRows{QStringLiteral("lPlayList(0)"), QStringLiteral("eDropDown(0)"),
                           QStringLiteral("eList0"), QStringLiteral("eDropDown(1)"),
                           QStringLiteral("lDirList")};

class WindowFit : public MainWindowFixture {
protected:
    // Waits until the window is mapped and laid out, then reports what does not fit.
    void ExpectFits(QWidget* window, const QString& state) {
        SCOPED_TRACE(state.toStdString());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(SpinUntil([&] { return window->isVisible() && window->windowHandle()->isExposed(); }));
        QApplication::processEvents();
        // VELLORIA_TEST_SHOTS=folder keeps a picture of each window, to look at.
        if (const QString shots = qEnvironmentVariable("VELLORIA_TEST_SHOTS"); !shots.isEmpty())
            window->grab().save(
                QDir(shots).filePath(QString(state).replace(u' ', u'-').remove(u',') + ".png"));
        const QStringList faults = WindowFitFaults(window, UserRows);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        QImage picture(window->size() * 4, QImage::Format_ARGB32);
        picture.setDevicePixelRatio(4);
        picture.fill(Qt::transparent);
        window->render(&picture);
        const QStringList unreadable = TextContrastFaults(window, picture);
        EXPECT_TRUE(unreadable.isEmpty()) << unreadable.join(u'\n').toStdString();
    }
    template <class Window> Window* Shown(const char* name = nullptr) {
        Window* found = nullptr;
        SpinUntil([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = qobject_cast<Window*>(w);
                    window && window->isVisible() && (!name || w->objectName() == QLatin1String(name)))
                    found = window;
            return found != nullptr;
        });
        return found;
    }
    void Close(QWidget* window) {
        if (window) window->close();
        QApplication::processEvents();
    }
    // A song of `seconds` of a 1375 Hz tone (the analyzer's last bar) in the playlist, playing.
    void Play() {
        const QString song = Path(QStringLiteral("tone.wav"));
        fixtures::writeWav(song.toStdString(), {.seconds = 30, .frequency = 1375, .amplitude = 0.7});
        QFile list(Path(QStringLiteral("velloria.m3u")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(song.toUtf8() + "\r\n");
        list.close();
        delete window;
        Open();
        p().controlStrip.Click(1);
        ASSERT_TRUE(SpinUntil([&] { return p().play.Playing; }));
    }
};

TEST_F(WindowFit, EveryWindowShowsItsTextsWholeAndItsChildrenInside) {
    Play();
    ExpectFits(window, QStringLiteral("main window, playing with the analyzer"));
    p().controlStrip.Click(3);
    ExpectFits(window, QStringLiteral("main window, stopped"));

    splash.SetTopmost(true);
    splash.SetStatus(Text(103));
    ExpectFits(&splash, QStringLiteral("splash"));
    splash.ShowFailure(Text(100), Text(110));
    ExpectFits(&splash, QStringLiteral("error window"));
    splash.OnEnd = [] {};
    splash.ShowAbout(false, QChar());
    splash.SetStatus(Text(132).replace(u'$', QStringLiteral("3.81")));
    ExpectFits(&splash, QStringLiteral("about window"));
    Close(&splash);

    for (int page = 0; page < 3; ++page) {
        window->OpenSetup(page, page == 2);
        ExpectFits(window->SetupWindow(), QStringLiteral("settings, page %1").arg(page));
    }
    Close(window->SetupWindow());

    window->OpenPresetManager();
    QWidget* presets = Shown<QWidget>("frmPreset");
    ExpectFits(presets, QStringLiteral("preset manager"));
    Close(presets);

    window->OpenTimerDialog();
    QWidget* timer = Shown<QDialog>("frmTimer");
    ExpectFits(timer, QStringLiteral("timer dialog"));
    Close(timer);

    window->ShowShutdownCountdown();
    QWidget* countdown = Shown<QDialog>("frmShutDown");
    ExpectFits(countdown, QStringLiteral("shutdown countdown"));
    window->CloseShutdownCountdown();

    window->OpenAutoRefreshSetup();
    QWidget* autoRefresh = Shown<QDialog>("frmAutoRefresh");
    ExpectFits(autoRefresh, QStringLiteral("autorefresh setup"));
    Close(autoRefresh);

    window->OpenCustomPlaylist();
    QWidget* custom = Shown<QWidget>("frmCPList");
    ExpectFits(custom, QStringLiteral("custom playlist"));
    Close(custom);

    window->OpenExport();
    QWidget* exporting = Shown<QWidget>("frmExport");
    ExpectFits(exporting, QStringLiteral("export"));
    Close(exporting);

    // The user's guide as installed beside the player.
    QFile::copy(QStringLiteral(VELLORIA_SOURCE_DIR "/resources/velloria.txt"),
                Path(QStringLiteral("velloria.txt")));
    window->OpenHelp();
    QWidget* help = Shown<QDialog>("frmHelp");
    ExpectFits(help, QStringLiteral("help viewer"));
    Close(help);

    p().miniDisplay.Show(QStringLiteral("Chœur - Été indien"));
    ExpectFits(Shown<QWidget>("frmSPDisplay"), QStringLiteral("mini display"));
}

// The contrast check itself: light grey text on white is too faint, the desktop's selection pair is
// the desktop's, and dark grey text reads.
TEST(TextContrast, FaintTextIsFoundOnThePicture) {
    QWidget window;
    window.setObjectName(QStringLiteral("window"));
    window.setAutoFillBackground(true);
    QPalette white = window.palette();
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    auto* faint = new QLabel(QStringLiteral("faint words"), &window);
    faint->setObjectName(QStringLiteral("faint"));
    faint->setStyleSheet(QStringLiteral("color: #9a9a9a"));
    faint->move(10, 10);
    auto* dark = new QLabel(QStringLiteral("dark words"), &window);
    dark->setStyleSheet(QStringLiteral("color: #333333"));
    dark->move(10, 40);
    window.resize(200, 80);
    window.show();
    ASSERT_TRUE(SpinUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }));
    QImage picture(window.size() * 4, QImage::Format_ARGB32);
    picture.setDevicePixelRatio(4);
    window.render(&picture);
    const QStringList faults = TextContrastFaults(&window, picture);
    ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
    EXPECT_TRUE(faults[0].startsWith(QStringLiteral("window: faint \"faint words\": contrast 2.")))
        << faults[0].toStdString();
    EXPECT_NEAR(ContrastRatio(qRgb(255, 255, 255), qRgb(0, 0, 0)), 21, 0.01);
}

// A 1375 Hz tone lights the analyzer's last bar, and the bar is seen: drawn inside the window at
// its default size, in the analyzer's colour.
TEST_F(WindowFit, TheAnalyzersLastBarIsDrawnInsideTheWindow) {
    Play();
    ASSERT_TRUE(SpinUntil([&] { return p().spectrum.Heights[FrequencyAnalyzer::Bands - 1] > 2; }));
    QApplication::processEvents();
    const QImage drawn = window->grab().toImage();
    const qreal ratio = drawn.devicePixelRatio();
    const QWidget* box = window->Widget(Control::ePic, AnalyzerPic);
    const QPoint origin = box->mapTo(window, QPoint(0, 0));
    const QColor colour = QColor::fromRgba(p().spectrum.Color());
    const int barLeft = FrequencyAnalyzer::BandWidth * (FrequencyAnalyzer::Bands - 1);
    int lit = 0;
    for (int x = barLeft; x < barLeft + FrequencyAnalyzer::BandWidth; ++x)
        for (int y = 0; y < box->height(); ++y) {
            const QPoint at = (origin + QPoint(x, y)) * ratio;
            if (drawn.rect().contains(at) && drawn.pixelColor(at) == colour) ++lit;
        }
    EXPECT_GT(lit, 2 * FrequencyAnalyzer::BandWidth) << "the last bar is not seen";
}

} // namespace
