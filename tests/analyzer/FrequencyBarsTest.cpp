// What the analyzer box draws after the analyzer's ticks, checked on the rendered picture.
#include "ui/widgets/FrequencyBars.h"

#include "base/WindowMessages.h"
#include "support/PlayerFixture.h"
#include "support/TestApplication.h"

#include <QApplication>
#include <QImage>

namespace {

class FrequencyBarsTest : public PlayerFixture {
protected:
    FrequencyBarsTest() {
        TestApplication<QApplication>("analyzer_tests");
        box = std::make_unique<FrequencyBars>(p().spectrum, nullptr);
        box->resize(132, 24);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Window, Qt::white);
        box->setPalette(palette);
        p().remoteControl.HighlightColor = 0xFF0000C0u;
        p().play.Playing = true;
        view.Shown = WindowShow::Normal;
        p().spectrum.SetShowSpectrum(true);
    }
    void OneTick() { clock.Advance(FrequencyAnalyzer::TickMs / 10); }
    // The rows drawn in the highlight colour in band `band` (1..32), top to bottom; every one of
    // the band's four columns must agree.
    std::vector<int> DrawnRows(int band) {
        const QImage image = box->grab().toImage();
        std::vector<int> rows;
        for (int y = 0; y < image.height(); ++y) {
            int drawn = 0;
            for (int x = 4 * band - 4; x < 4 * band; ++x)
                drawn += image.pixel(x, y) == 0xFF0000C0u;
            EXPECT_TRUE(drawn == 0 || drawn == 4) << "band " << band << " row " << y;
            if (drawn) rows.push_back(y);
        }
        return rows;
    }
    static std::vector<int> Rows(int from, int to) {
        std::vector<int> rows;
        for (int y = from; y <= to; ++y)
            rows.push_back(y);
        return rows;
    }
    std::unique_ptr<FrequencyBars> box;
};

TEST_F(FrequencyBarsTest, BarsGrowFromTheBaselineWithThePeakOnTop) {
    sound.Spectrum[1] = 0.5f;   // 10 pixels
    sound.Spectrum[2] = 0.025f; // rounds to nothing: only the peak mark on the baseline
    sound.Spectrum[32] = 1.0f;  // the whole height
    OneTick();
    EXPECT_EQ(DrawnRows(1), Rows(10, 19));
    EXPECT_EQ(DrawnRows(2), Rows(20, 20));
    EXPECT_EQ(DrawnRows(32), Rows(0, 19));
    EXPECT_EQ(DrawnRows(16), Rows(20, 20));
    // Nothing right of the last band.
    const QImage image = box->grab().toImage();
    for (int x = 128; x < 132; ++x)
        for (int y = 0; y < 24; ++y)
            EXPECT_EQ(image.pixel(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST_F(FrequencyBarsTest, PeakMarkFallsOnePixelPerTickAboveTheFallingBar) {
    sound.Spectrum[3] = 0.5f;
    OneTick();
    sound.Spectrum[3] = 0.2f; // 4 pixels
    OneTick();
    std::vector<int> expected = Rows(11, 11);
    const std::vector<int> bar = Rows(16, 19);
    expected.insert(expected.end(), bar.begin(), bar.end());
    EXPECT_EQ(DrawnRows(3), expected);
    sound.Spectrum[3] = 0.0f;
    OneTick();
    EXPECT_EQ(DrawnRows(3), Rows(12, 12));
}

TEST_F(FrequencyBarsTest, ANewHighlightColourIsUsedAtTheNextTick) {
    sound.Spectrum[1] = 0.5f;
    view.Highlight = 0xFF00A000u;
    p().remoteControl.MsgWindowProc(WindowMessage::SysColorChange, 0, 0);
    OneTick();
    const QImage image = box->grab().toImage();
    EXPECT_EQ(image.pixel(0, 15), 0xFF00A000u);
    EXPECT_EQ(image.pixel(0, 5), 0xFFFFFFFFu);
}

} // namespace
