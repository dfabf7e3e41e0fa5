// The analyzer's measurements and its running state: bar heights from the engine's bands, peaks
// that fall a pixel per tick, and the rules that keep it running exactly while it can be seen.
#include "base/WindowMessages.h"
#include "support/PlayerFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <limits>

namespace {

class FrequencyAnalyzerTest : public PlayerFixture {
protected:
    FrequencyAnalyzerTest() {
        p().play.Playing = true; // a song sounds, unless a test says otherwise
        view.Shown = WindowShow::Normal;
        p().spectrum.SetShowSpectrum(true);
    }
    // Lets one 100 ms tick pass on the clock.
    void OneTick() { clock.Advance(FrequencyAnalyzer::TickMs / 10); }
    bool UnitActive() const {
        const auto calls = sound.CallsStartingWith("FSOUND_DSP_SetActive");
        return !calls.empty() && calls.back().ends_with(",1)");
    }
    FrequencyAnalyzer& spectrum() { return p().spectrum; }
};

TEST_F(FrequencyAnalyzerTest, BandValuesBecomeBarsOfTwentyPixelsAtMost) {
    struct Case {
        float value;
        int height;
    };
    const Case cases[] = {
        {0.5f, 10},  {0.025f, 0}, // 0.5 pixel: halves go to the even neighbour
        {0.075f, 2}, {0.125f, 2}, // 1.5 and 2.5 pixels
        {0.126f, 3}, {1.0f, 20},  {0.0f, 0},
        {1.5f, 20},  {-0.2f, 0},  {std::numeric_limits<float>::quiet_NaN(), 0}, // outside 0..1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // Band 0 of the engine is not shown; bands 1 and 32 are the first and last bars.
        sound.Spectrum[0] = 1.0f;
        sound.Spectrum[1] = sound.Spectrum[32] = c.value;
        sound.Spectrum[33] = 1.0f;
        spectrum().Peaks.fill(0);
        OneTick();
        EXPECT_EQ(spectrum().Heights.front(), c.height);
        EXPECT_EQ(spectrum().Heights.back(), c.height);
        EXPECT_EQ(spectrum().Peaks.front(), c.height);
        EXPECT_EQ(std::count(spectrum().Heights.begin(), spectrum().Heights.end(), 0), c.height ? 30 : 32);
    }
}

TEST_F(FrequencyAnalyzerTest, PeaksFallAPixelPerTickAndRiseWithTheBars) {
    sound.Spectrum[5] = 1.0f;
    OneTick();
    ASSERT_EQ(spectrum().Peaks[4], 20);
    sound.Spectrum[5] = 0.0f;
    for (int expected = 19; expected >= 0; --expected) {
        OneTick();
        EXPECT_EQ(spectrum().Peaks[4], expected);
        EXPECT_EQ(spectrum().Heights[4], 0);
    }
    OneTick();
    EXPECT_EQ(spectrum().Peaks[4], 0) << "a peak stops at the baseline";

    // A bar above the fallen peak lifts it; one below leaves it falling.
    sound.Spectrum[5] = 0.4f;
    OneTick();
    EXPECT_EQ(spectrum().Peaks[4], 8);
    sound.Spectrum[5] = 0.3f;
    OneTick();
    EXPECT_EQ(spectrum().Peaks[4], 7);
    EXPECT_EQ(spectrum().Heights[4], 6);
}

TEST_F(FrequencyAnalyzerTest, PeaksKeepTheirPlaceWhileStoppedAndFallOnRestart) {
    sound.Spectrum[1] = 0.5f;
    OneTick();
    sound.Spectrum[1] = 0.0f;
    view.Shown = WindowShow::Minimized;
    p().layout.Form_Resize();
    clock.Advance(100);
    EXPECT_EQ(spectrum().Peaks[0], 10);
    view.Shown = WindowShow::Normal;
    p().layout.Form_Resize();
    OneTick();
    EXPECT_EQ(spectrum().Peaks[0], 9);
}

// What each change of the window or the setting does to a running analyzer, and to one that is
// wanted but waits for the window.
TEST_F(FrequencyAnalyzerTest, RunsExactlyWhileWantedAndSeen) {
    ASSERT_TRUE(spectrum().Running);
    ASSERT_TRUE(UnitActive());

    // Into the tray by command (no minimizing on the way): the analyzer stops.
    view.HasTray = true;
    p().settings.MinimizeToTray = true;
    p().commands.DoCommand(601, 0);
    ASSERT_TRUE(p().startup.InTray);
    EXPECT_FALSE(spectrum().Running);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_FALSE(UnitActive());

    // Switched off and on again in the tray: only the mark and the box follow.
    p().commands.DoCommand(422, 0);
    p().commands.DoCommand(421, 0);
    EXPECT_TRUE(p().settings.ShowSpectrum);
    EXPECT_TRUE(p().window.Menu(QStringLiteral("mOMenu"), 1).Checked);
    EXPECT_TRUE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));

    // Back from the tray: it runs again, with the setting untouched.
    p().menuCommands.mIMenu_Click(0);
    EXPECT_FALSE(p().startup.InTray);
    EXPECT_TRUE(spectrum().Running);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_TRUE(UnitActive());
}

TEST_F(FrequencyAnalyzerTest, SoundRestartKeepsItRunning) {
    p().sound.OutputChange();
    EXPECT_TRUE(spectrum().Running);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_TRUE(UnitActive());
}

// Ticks that change nothing (silence once the peaks are down, as when nothing plays) paint nothing;
// a bar, a falling peak, a new highlight colour or a restart of the analyzer paint the box again.
TEST_F(FrequencyAnalyzerTest, OnlyATickThatChangesTheBoxHasItPainted) {
    int paints = 0;
    QObject::connect(&spectrum(), &FrequencyAnalyzer::drawn, [&paints] { ++paints; });
    auto paintsIn = [&](int ticks) {
        const int before = paints;
        for (int i = 0; i < ticks; ++i)
            OneTick();
        return paints - before;
    };
    EXPECT_EQ(paintsIn(3), 1) << "the first tick draws the box once";
    sound.Spectrum[7] = 0.1f; // 2 pixels
    EXPECT_EQ(paintsIn(1), 1);
    sound.Spectrum[7] = 0.0f;
    EXPECT_EQ(paintsIn(5), 2) << "the bar goes, then the peak falls a pixel a tick";
    view.Highlight = 0xFF00A000u;
    p().remoteControl.MsgWindowProc(WindowMessage::SysColorChange, 0, 0);
    EXPECT_EQ(paintsIn(2), 1);
    p().sound.OutputChange();
    EXPECT_EQ(paintsIn(2), 1);
}

// With nothing sounding, the analyzer lets the bars and peaks fall (whatever spectrum the engine
// measured last) and then rests: no tick wakes
// the player until a song plays again, announced by the state display or the one-second clock.
TEST_F(FrequencyAnalyzerTest, RestsWhileNothingSoundsOnceTheBoxIsEmpty) {
    sound.Spectrum[2] = 0.1f; // 2 pixels
    OneTick();
    sound.Spectrum[2] = 0.0f;
    struct Case {
        const char* what;
        bool playing, paused;
        std::function<void()> wake;
    };
    const Case cases[] = {
        {"stopped, a song starts", false, false, [this] { p().UpdateDisplay(DisplayUpdate::State); }},
        {"paused, the song resumes", true, true, [this] { p().UpdateDisplay(DisplayUpdate::State); }},
        {"stopped, the one-second clock finds a song playing", false, false,
         [this] { p().playbackClock.eTimerTime(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sound.Spectrum[2] = 0.1f; // and it stays: the engine keeps its last spectrum
        OneTick();
        p().play.Playing = c.playing;
        p().play.Paused = c.paused;
        for (int i = 0; i < 5; ++i)
            OneTick();
        EXPECT_EQ(spectrum().Peaks[1], 0);
        EXPECT_TRUE(spectrum().Resting);
        EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
        EXPECT_TRUE(spectrum().Running) << "resting is not stopping: the unit stays on";
        EXPECT_TRUE(UnitActive());

        c.wake(); // nothing sounds yet: it keeps resting
        EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
        p().play.Playing = true;
        p().play.Paused = false;
        c.wake();
        EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
        sound.Spectrum[2] = 0.15f; // 3 pixels
        OneTick();
        EXPECT_EQ(spectrum().Heights[1], 3);
    }

    // A resting analyzer switched off and on, or minimized and restored, starts ticking at once.
    p().play.Playing = false;
    sound.Spectrum[2] = 0.0f;
    for (int i = 0; i < 12; ++i)
        OneTick();
    ASSERT_TRUE(spectrum().Resting);
    p().commands.DoCommand(422, 0);
    p().commands.DoCommand(421, 0);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
}

// A tick that arrives while one runs is skipped; a stop waits for the running tick to end before
// it kills the timer and switches the FFT unit off.
TEST_F(FrequencyAnalyzerTest, NestedTickIsSkippedAndStopWaitsForTheTick) {
    sound.Spectrum[1] = 1.0f;
    spectrum().InTick = true;
    spectrum().Tick();
    EXPECT_EQ(spectrum().Peaks[0], 0);

    bool timerKilledInTick = false, unitOffInTick = false;
    int pumped = 0;
    clock.OnDoEvents = [&] {
        if (!spectrum().InTick) return;
        timerKilledInTick |= !clock.TimerRunning(SpectrumTimerId);
        unitOffInTick |= !UnitActive();
        if (++pumped == 3) spectrum().InTick = false;
    };
    p().commands.DoCommand(422, 0);
    EXPECT_EQ(pumped, 3);
    EXPECT_FALSE(timerKilledInTick);
    EXPECT_FALSE(unitOffInTick);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_FALSE(UnitActive());
}

} // namespace
