// The mini display's three seconds: every new text gets a full three seconds, and the display
// loaded during a crossfade does not stay on top.
#include "support/PlayerFixture.h"

namespace {

class MiniDisplayTest : public PlayerFixture {
protected:
    MiniDisplay& mini() { return p().miniDisplay; }
};

TEST_F(MiniDisplayTest, EachNewTextGetsAFullThreeSeconds) {
    mini().Show(QStringLiteral("first"));
    clock.Advance(200);
    ASSERT_TRUE(mini().Visible);
    mini().Show(QStringLiteral("second"));
    clock.Advance(299);
    EXPECT_TRUE(mini().Visible);
    EXPECT_EQ(mini().Text, QStringLiteral("second"));
    clock.Advance(2);
    EXPECT_FALSE(mini().Visible);
    EXPECT_FALSE(clock.TimerRunning(MiniDisplayTimerId));
}

TEST_F(MiniDisplayTest, StaysOnTopUnlessLoadedDuringACrossfade) {
    mini().Show(QStringLiteral("a"));
    EXPECT_TRUE(mini().Topmost);
    clock.Advance(301);
    p().guards.Crossfading = true;
    mini().Show(QStringLiteral("b"));
    EXPECT_FALSE(mini().Topmost);
    p().guards.Crossfading = false;
    mini().Show(QStringLiteral("c"));
    EXPECT_FALSE(mini().Topmost) << "a shown display keeps the way it was loaded";
}

// Two songs starting within three seconds while the window is in the tray: the display shows the
// second title for three seconds from its start.
TEST_F(MiniDisplayTest, SongsStartingWhileHiddenShowTheirNames) {
    sound.DefaultStreamLength = 60000;
    sound.StreamLengths[AppPath(QStringLiteral("one.wav")).toStdString()] = 2000;
    AddEntry(StreamSong, AppPath(QStringLiteral("one.wav")), QStringLiteral("one.wav"));
    AddEntry(StreamSong, AppPath(QStringLiteral("two.wav")), QStringLiteral("two.wav"));
    WriteFile(QStringLiteral("velloria.ini"),
              "OutputMode=1\r\nAutoPlay=0\r\nAlwaysShowTitle=1\r\nEndSongMode=0\r\n");
    ASSERT_TRUE(Start());
    int shownAt = -1; // when a text was last shown
    QObject::connect(&mini(), &MiniDisplay::changed, [&] {
        if (mini().Visible) shownAt = clock.Hundredths();
    });
    view.Shown = WindowShow::Minimized;
    p().controlStrip.Click(1);
    ASSERT_TRUE(mini().Visible);
    EXPECT_EQ(mini().Text, QStringLiteral("one.wav"));
    // The first song ends after two seconds and the next one starts (its title is shown as the
    // change begins and again once the song plays).
    for (int i = 0; i < 40 && mini().Text != QStringLiteral("two.wav"); ++i)
        clock.Advance(10);
    clock.Advance(100);
    ASSERT_EQ(mini().Text, QStringLiteral("two.wav"));
    ASSERT_GT(shownAt, clock.Hundredths() - 300);
    clock.Advance(shownAt + 299 - clock.Hundredths());
    EXPECT_TRUE(mini().Visible);
    clock.Advance(2);
    EXPECT_FALSE(mini().Visible);
}

} // namespace
