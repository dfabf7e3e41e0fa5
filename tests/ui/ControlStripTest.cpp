// The control strip's clicks with their 0.2-second guard, and the indicator labels beside it.
#include "base/TextTable.h"
#include "base/VirtualKeys.h"
#include "support/PlayerFixture.h"

class ControlStripTest : public PlayerFixture {
protected:
    void Queue(const QString& path) {
        AddEntry(HeaderEntry, QStringLiteral("/m"), QStringLiteral("» /m"));
        AddEntry(StreamSong, path, QStringLiteral("    x"));
        p().playlist.NextPath = path;
        p().playlist.NextEntry = 1;
        p().UpdateDisplay(DisplayUpdate::QueueSet);
    }
    void Click(int index) { p().controlStrip.Click(index); }
};

TEST_F(ControlStripTest, StopFirstAbortsTheQueueThenStopsAndClicksWithinTheGuardAreDropped) {
    p().play.Playing = true;
    Queue(QStringLiteral("/m/next.mp3"));
    ASSERT_TRUE(p().window.Get(Control::eLabel, NextLabel).Highlighted);

    Click(3); // first "[]": only the queue goes
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    EXPECT_FALSE(p().window.Get(Control::eLabel, NextLabel).Highlighted);
    EXPECT_EQ(p().window.Get(Control::eLabel, StopLabel).ToolTip, Text(383));
    EXPECT_TRUE(p().play.Playing);

    Click(3); // within 0.2 s: dropped
    EXPECT_TRUE(p().play.Playing);
    clock.Advance(19);
    Click(3); // still within 0.2 s of the first
    EXPECT_TRUE(p().play.Playing);

    clock.Advance(20);
    Click(3); // the second accepted "[]" stops
    EXPECT_FALSE(p().play.Playing);
    EXPECT_FALSE(p().play.AutoPlayArmed);
    EXPECT_FALSE(p().guards.Busy);
    EXPECT_EQ(p().window.Caption, Text(0));
}

TEST_F(ControlStripTest, ClicksWhileBusyOrWorkingAreDropped) {
    p().play.Playing = true;
    for (bool* flag : {&p().guards.Busy, &p().guards.Working}) {
        *flag = true;
        clock.Advance(50);
        Click(3);
        EXPECT_TRUE(p().play.Playing);
        *flag = false;
    }
}

TEST_F(ControlStripTest, EndSongActsOnlyWhilePlayingAndEndsAPausedSongWithoutFading) {
    Click(5); // nothing plays: nothing happens
    EXPECT_FALSE(p().play.Playing);

    p().play.Playing = true;
    p().play.Paused = true;
    p().play.SongTitle = QStringLiteral("song");
    clock.Advance(50);
    Click(5);
    EXPECT_FALSE(p().play.Playing);
    EXPECT_FALSE(p().play.Paused);
    EXPECT_EQ(p().window.Caption, Text(0));
}

TEST_F(ControlStripTest, PlayWhilePausedResumesInsteadOfRestarting) {
    AddEntry(HeaderEntry, QStringLiteral("/m"), QStringLiteral("» /m"));
    AddEntry(StreamSong, QStringLiteral("/m/a.mp3"), QStringLiteral("    a.mp3"));
    p().playlist.CurrentEntry = 1;
    Click(1); // stopped: play opens the current entry
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_Stream_OpenFile").size(), 1u);
    clock.Advance(50);
    Click(2);
    EXPECT_TRUE(p().play.Paused);
    clock.Advance(50);
    Click(1); // paused: play resumes the same song
    EXPECT_FALSE(p().play.Paused);
    EXPECT_TRUE(p().play.Playing);
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_Stream_OpenFile").size(), 1u);
}

TEST_F(ControlStripTest, IndicatorLabels) {
    ControlStrip& strip = p().controlStrip;
    WindowState& w = p().window;

    // Volume label: the left button toggles the volume bar, the right one pops up the volume menu.
    strip.LabelMouseUp(6, MouseButton::Left);
    EXPECT_TRUE(w.Get(Control::ePic, VolumeBar).Visible);
    EXPECT_EQ(p().volume.VolumeBarTicks, 5);
    strip.LabelMouseUp(6, MouseButton::Left);
    EXPECT_FALSE(w.Get(Control::ePic, VolumeBar).Visible);
    EXPECT_EQ(p().volume.VolumeBarTicks, 0);
    strip.LabelMouseUp(6, MouseButton::Right);

    // Repeat label: cycles the repeat mode; right button: the Options menu.
    p().settings.RepeatMode = 1;
    strip.LabelMouseUp(7, MouseButton::Left);
    EXPECT_EQ(p().settings.RepeatMode, 2);
    strip.LabelMouseUp(7, MouseButton::Left);
    EXPECT_EQ(p().settings.RepeatMode, 0);
    strip.LabelMouseUp(7, MouseButton::Right);

    // Directory label (any button) and title label (left) toggle their drop-down and focus it;
    // the title's right button pops up the current-song menu.
    strip.LabelMouseUp(8, MouseButton::Right);
    EXPECT_TRUE(w.Get(Control::eDropDown, DirectoriesList).Visible);
    strip.LabelMouseUp(8, MouseButton::Left);
    EXPECT_FALSE(w.Get(Control::eDropDown, DirectoriesList).Visible);
    strip.LabelMouseUp(9, MouseButton::Left);
    EXPECT_TRUE(w.Get(Control::eDropDown, HistoryList).Visible);
    strip.LabelMouseUp(9, MouseButton::Right);
    strip.ButtonMouseDown(1);
    EXPECT_FALSE(w.Get(Control::eDropDown, HistoryList).Visible);

    EXPECT_EQ(view.Popups, (QStringList{"mCVolume", "mO", "mUMenu"}));
    ASSERT_EQ(view.Focused.size(), 2u);
    EXPECT_EQ(view.Focused[0], (std::pair<Control, int>(Control::eDropDown, DirectoriesList)));
    EXPECT_EQ(view.Focused[1], (std::pair<Control, int>(Control::eDropDown, HistoryList)));
}

TEST_F(ControlStripTest, WhileBusyOnlyTheDirectoryAndTitleLabelsReact) {
    p().SetBusy(true);
    p().controlStrip.LabelMouseUp(6, MouseButton::Left);
    p().controlStrip.LabelMouseUp(7, MouseButton::Left);
    EXPECT_FALSE(p().window.Get(Control::ePic, VolumeBar).Visible);
    EXPECT_EQ(p().settings.RepeatMode, 1);
    p().controlStrip.LabelMouseUp(8, MouseButton::Left);
    p().controlStrip.LabelMouseUp(9, MouseButton::Left);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, DirectoriesList).Visible);
    EXPECT_TRUE(p().window.Get(Control::eDropDown, HistoryList).Visible);
}
