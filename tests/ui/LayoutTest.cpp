// The layout rule: every control's place for a window size, sizes clamped at 0, the spectrum box
// never left of 232 pixels, the second drop-down meeting the panel.
#include "support/PlayerFixture.h"

#include <gmock/gmock.h>

namespace {

struct LayoutCase {
    int width, height;
    bool mp3Format;
    int spectrumLeft, fullWidth, rowWidth, titleLeft, titleWidth, listHeight, dropHeight, drop1Top, panelTop;
};

// Full width F = W - 16, row width R = F - 17, playlist area P = H - 91, list height P - 40,
// drop-downs 2/3 of it, the spectrum box centred between the timer image (right edge 226 + 8) and
// the right margin, halves to even.
constexpr LayoutCase Cases[] = {
    {374, 394, true, 234, 358, 341, 24, 325, 263, 175, 128, 303},
    {374, 394, false, 234, 358, 341, 8, 341, 263, 175, 128, 303},
    {800, 600, true, 447, 784, 767, 24, 751, 469, 312, 197, 509},
    {375, 394, true, 234, 359, 342, 24, 326, 263, 175, 128, 303}, // 234.5 rounds to 234
    {377, 394, true, 236, 361, 344, 24, 328, 263, 175, 128, 303}, // 235.5 rounds to 236
    {20, 120, true, 232, 4, 0, 24, 0, 0, 0, 29, 29},              // narrow: widths clamp at 0
    {10, 50, false, 232, 0, 0, 8, 0, 0, 0, 0, 0},                 // smaller than the panel
};

} // namespace

class LayoutTest : public PlayerFixture {};

TEST_F(LayoutTest, PlacesEveryControlByTheLayoutRule) {
    view.Shown = WindowShow::Normal;
    for (const LayoutCase& c : Cases) {
        SCOPED_TRACE(testing::Message()
                     << c.width << " x " << c.height << (c.mp3Format ? " format image" : ""));
        p().settings.GetMP3Format = c.mp3Format;
        view.Client = QSize(c.width, c.height);
        p().layout.Form_Resize();
        const WindowState& w = p().window;
        auto place = [&](Control control, int index) { return w.Get(control, index).Place; };
        EXPECT_EQ(place(Control::ePic, AnalyzerPic).left(), c.spectrumLeft);
        EXPECT_EQ(place(Control::ePicX, StatePicture).left(), c.width - 2 * 35 - 8);
        for (auto [control, index] : {std::pair<Control, int>{Control::lPlayList, PlayListView},
                                      {Control::eDropDown, DirectoriesList},
                                      {Control::eDropDown, HistoryList},
                                      {Control::ePic, PositionBar},
                                      {Control::eText, InfoText}})
            EXPECT_EQ(place(control, index).width(), c.fullWidth);
        EXPECT_EQ(place(Control::eLabel, DirectoryLabel).width(), c.rowWidth);
        EXPECT_EQ(place(Control::eButton, DirectoriesButton).left(), 8 + c.rowWidth);
        EXPECT_EQ(place(Control::eButton, HistoryButton).left(), 8 + c.rowWidth);
        EXPECT_EQ(place(Control::eLabel, TitleLabel).left(), c.titleLeft);
        EXPECT_EQ(place(Control::eLabel, TitleLabel).width(), c.titleWidth);
        EXPECT_EQ(place(Control::lPlayList, PlayListView).height(), c.listHeight);
        EXPECT_EQ(place(Control::eDropDown, DirectoriesList).height(), c.dropHeight);
        EXPECT_EQ(place(Control::eDropDown, HistoryList).height(), c.dropHeight);
        EXPECT_EQ(place(Control::eDropDown, HistoryList).top(), c.drop1Top);
        EXPECT_EQ(place(Control::ePic, PanelPic), QRect(0, c.panelTop, c.width, 91));
    }
}

TEST_F(LayoutTest, PanelHeightMovesTheListEnd) {
    view.Shown = WindowShow::Normal;
    p().window.SetPanelHeight(54);
    p().layout.Form_Resize();
    EXPECT_EQ(p().window.Get(Control::lPlayList).Place.height(), 394 - 54 - 40);
    EXPECT_EQ(p().window.Get(Control::ePic, PanelPic).Place, QRect(0, 394 - 54, 374, 54));
}

TEST_F(LayoutTest, RecordsTheNormalRectangleOnly) {
    Settings& st = p().settings;
    st.WindowHeight = 6600;
    view.Shown = WindowShow::Normal;
    view.Outer = QRect(100, 50, 400, 440);
    p().layout.Form_Resize();
    EXPECT_EQ(st.WindowLeft, 1500);
    EXPECT_EQ(st.WindowTop, 750);
    EXPECT_EQ(st.WindowWidth, 6000);
    EXPECT_EQ(st.WindowHeight, 6600);

    // Maximized: nothing recorded. Minimized into the tray: hidden, tray flag set, nothing recorded.
    view.Outer = QRect(0, 0, 1024, 768);
    view.Shown = WindowShow::Maximized;
    p().layout.Form_Resize();
    EXPECT_EQ(st.WindowWidth, 6000);
    st.MinimizeToTray = true;
    view.Shown = WindowShow::Minimized;
    p().layout.Form_Resize();
    EXPECT_EQ(view.Shown, WindowShow::Hidden);
    EXPECT_TRUE(p().startup.InTray);
    EXPECT_EQ(st.WindowWidth, 6000);
}

TEST_F(LayoutTest, MinimizingStopsTheSpectrumAndRestoringStartsIt) {
    p().settings.ShowSpectrum = true;
    view.Shown = WindowShow::Normal;
    p().layout.Form_Resize();
    EXPECT_TRUE(p().spectrum.Running);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    view.Shown = WindowShow::Minimized;
    p().layout.Form_Resize();
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_THAT(sound.CallsStartingWith("FSOUND_DSP_SetActive").back(), testing::EndsWith(",0)"));
}

// The strip's boxes keep their designed 20 x 17 pixels where the text fits, and grow (moving the
// boxes after them) where the window's font needs more; the repeat label fits every mode's text.
// A taller font makes the title row, the strip and the information box taller, the rows below
// them move down and the panel grows by as much; the window is never narrower than the strip with
// the analyzer beside it (the design's 374 pixels).
TEST_F(LayoutTest, ThePanelFitsTheWindowFont) {
    struct Case {
        int charWidth, textHeight;
        int lefts[8], widths[8], top, height, timerLeft, spectrumMin, textTop, textHeight2, panel, leastWidth;
    };
    const Case cases[] = {
        // Narrow font: the design.
        {5,
         15,
         {8, 32, 56, 80, 104, 128, 160, 184},
         {20, 20, 20, 20, 20, 20, 20, 20},
         32,
         17,
         210,
         232,
         56,
         33,
         91,
         374},
        // Wide font: "<<" 2 chars -> 18 wide, "|->" 3 -> 25, "Vol" 3 -> 25, "123" 3 -> 25; one pixel
        // more for the title, two for the strip, four for the information box.
        {7,
         19,
         {8, 32, 56, 80, 104, 128, 165, 194},
         {20, 20, 20, 20, 20, 25, 25, 25},
         33,
         19,
         225,
         247,
         59,
         37,
         98,
         388},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.charWidth << " pixels per character");
        view.CharWidth = c.charWidth;
        view.TextHeight = c.textHeight;
        p().layout.SetDesignPlaces();
        p().layout.FitToFont();
        const WindowState& w = p().window;
        for (int i = 0; i <= 7; ++i) {
            EXPECT_EQ(w.Get(Control::eLabel, i).Place, QRect(c.lefts[i], c.top, c.widths[i], c.height)) << i;
            EXPECT_GE(w.Get(Control::eLabel, i).Place.width(),
                      view.LabelSize(w.Get(Control::eLabel, i).Caption).width());
        }
        EXPECT_EQ(w.Get(Control::eImage, TimerImage).Place.left(), c.timerLeft);
        EXPECT_EQ(w.Get(Control::eText, InfoText).Place.top(), c.textTop);
        EXPECT_EQ(w.Get(Control::eText, InfoText).Place.height(), c.textHeight2);
        // The least width keeps the analyzer, placed midway, 8 pixels from the right edge.
        EXPECT_EQ(w.MinimumClientWidth, c.leastWidth);
        view.Shown = WindowShow::Normal;
        view.Client = QSize(300, 394); // narrow: the spectrum box stays right of the timer image
        p().layout.Form_Resize();
        EXPECT_EQ(w.Get(Control::ePic, AnalyzerPic).Place.left(), c.spectrumMin);
        EXPECT_EQ(w.Get(Control::ePic, PanelPic).Place, QRect(0, 394 - c.panel, 300, c.panel));
    }
}

// Minimizing hides the window in the tray only where a tray icon can bring it back; otherwise the
// window stays minimized (by the window's own minimizing, by command 601, by automatic play at start).
TEST_F(LayoutTest, MinimizingHidesInTheTrayOnlyWhereATrayIconCanBringTheWindowBack) {
    struct Case {
        bool minimizeToTray, hasTray;
        WindowShow shown;
    };
    const Case cases[] = {
        {true, true, WindowShow::Hidden},
        {true, false, WindowShow::Minimized},
        {false, true, WindowShow::Minimized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "MinimizeToTray " << c.minimizeToTray << ", tray " << c.hasTray);
        const bool hidden = c.shown == WindowShow::Hidden;
        view.HasTray = c.hasTray;
        p().settings.MinimizeToTray = c.minimizeToTray;

        p().startup.InTray = false;
        view.Shown = WindowShow::Minimized;
        p().layout.Form_Resize();
        EXPECT_EQ(view.Shown, c.shown);
        EXPECT_EQ(p().startup.InTray, hidden);

        p().startup.InTray = false;
        view.Shown = WindowShow::Normal;
        p().commands.DoCommand(601, 0);
        EXPECT_EQ(view.Shown, c.shown);
        EXPECT_EQ(p().startup.InTray, hidden);

        p().startup.InTray = false;
        view.Shown = WindowShow::Hidden;
        p().settings.AutoPlay = true;
        p().playlist.Clear();
        AddEntry(StreamSong, AppPath(QStringLiteral("a.mp3")), QStringLiteral("a.mp3"));
        p().playlist.CurrentEntry = 0;
        p().startupSequence.ShowFirstWindowState();
        ASSERT_TRUE(p().play.Playing);
        EXPECT_EQ(view.Shown, c.shown);
        EXPECT_EQ(p().startup.InTray, hidden);
        p().songControl.StopSong(false, false);
        p().play.Playing = false;
    }
}
