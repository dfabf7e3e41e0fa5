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
        EXPECT_EQ(place(Control::ePic, 3).left(), c.spectrumLeft);
        EXPECT_EQ(place(Control::ePicX, 0).left(), c.width - 2 * 35 - 8);
        for (auto [control, index] : {std::pair{Control::lPlayList, 0},
                                      {Control::eDropDown, 0},
                                      {Control::eDropDown, 1},
                                      {Control::ePic, 1},
                                      {Control::eText, 0}})
            EXPECT_EQ(place(control, index).width(), c.fullWidth);
        EXPECT_EQ(place(Control::eLabel, 8).width(), c.rowWidth);
        EXPECT_EQ(place(Control::eButton, 0).left(), 8 + c.rowWidth);
        EXPECT_EQ(place(Control::eButton, 1).left(), 8 + c.rowWidth);
        EXPECT_EQ(place(Control::eLabel, 9).left(), c.titleLeft);
        EXPECT_EQ(place(Control::eLabel, 9).width(), c.titleWidth);
        EXPECT_EQ(place(Control::lPlayList, 0).height(), c.listHeight);
        EXPECT_EQ(place(Control::eDropDown, 0).height(), c.dropHeight);
        EXPECT_EQ(place(Control::eDropDown, 1).height(), c.dropHeight);
        EXPECT_EQ(place(Control::eDropDown, 1).top(), c.drop1Top);
        EXPECT_EQ(place(Control::ePic, 0), QRect(0, c.panelTop, c.width, 91));
    }
}

TEST_F(LayoutTest, PanelHeightMovesTheListEnd) {
    view.Shown = WindowShow::Normal;
    p().window.SetPanelHeight(54);
    p().layout.Form_Resize();
    EXPECT_EQ(p().window.Get(Control::lPlayList).Place.height(), 394 - 54 - 40);
    EXPECT_EQ(p().window.Get(Control::ePic, 0).Place, QRect(0, 394 - 54, 374, 54));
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
    EXPECT_TRUE(p().SpectrumRunning);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    view.Shown = WindowShow::Minimized;
    p().layout.Form_Resize();
    EXPECT_FALSE(p().SpectrumRunning);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_THAT(sound.CallsStartingWith("FSOUND_DSP_SetActive").back(), testing::EndsWith(",0)"));
}
