// The state display: caption, icons, strip highlight and tray marks by state, the queue display,
// no work when nothing changed, and the menu bar greyed while busy.
#include "base/TextTable.h"
#include "support/PlayerFixture.h"

// The tests write fields of the play state and guards directly, which changes nothing on screen,
// and then call Update to bring the window, the menus and the tray in line.
class StateDisplayTest : public PlayerFixture {
protected:
    StateDisplayTest() {
        // The connection belongs to the window of the player that exists now. A test that put a
        // new player in its place would have to connect again, or the count would stand still.
        QObject::connect(&p().window, &WindowState::windowChanged, [this] { ++windowChanges; });
    }
    void Update() { p().UpdateDisplay(DisplayUpdate::State); }
    const MenuItemState& Menu(const char* items, int index) {
        return p().window.Menu(QLatin1String(items), index);
    }
    // Compared only as a difference between two moments, so the changes made before a test's first
    // Update do not matter.
    int windowChanges = 0;
};

// The same player goes from stopped through playing and paused back to stopped, with icons 200,
// 201, 202 and 200, so every step also checks that the highlight and marks of the step before are
// taken away.
TEST_F(StateDisplayTest, CaptionIconAndHighlightFollowThePlayState) {
    PlayState& play = p().play;
    WindowState& w = p().window;
    Update();
    EXPECT_EQ(w.Caption, Text(0));
    EXPECT_EQ(w.Icon, 200);

    play.Playing = true;
    play.SongTitle = QStringLiteral("Artist - Song");
    Update();
    EXPECT_EQ(w.Caption, "Artist - Song");
    EXPECT_EQ(w.Icon, 201);
    EXPECT_EQ(p().tray.Tip, "Artist - Song");
    EXPECT_EQ(p().tray.Icon, 201);
    EXPECT_TRUE(w.Get(Control::eLabel, PlayLabel).Highlighted);
    EXPECT_TRUE(Menu("mIMenu", 3).Checked);
    EXPECT_TRUE(Menu("mMMenu", 1).Checked);

    // Playing stays true while paused, so the display has to ask for the pause first; otherwise it
    // would keep icon 201 and the play marks.
    play.Paused = true;
    Update();
    EXPECT_EQ(w.Icon, 202);
    EXPECT_FALSE(w.Get(Control::eLabel, PlayLabel).Highlighted);
    EXPECT_TRUE(w.Get(Control::eLabel, PauseLabel).Highlighted);
    EXPECT_FALSE(Menu("mIMenu", 3).Checked);
    EXPECT_TRUE(Menu("mIMenu", 4).Checked);
    EXPECT_FALSE(Menu("mMMenu", 1).Checked);
    EXPECT_TRUE(Menu("mMMenu", 2).Checked);

    // SongTitle still holds the song, so the caption's return to Text(0) shows that the title
    // counts only while something plays.
    play.Playing = play.Paused = false;
    Update();
    EXPECT_EQ(w.Icon, 200);
    EXPECT_EQ(w.Caption, Text(0));
    EXPECT_FALSE(w.Get(Control::eLabel, PauseLabel).Highlighted);
    EXPECT_FALSE(Menu("mIMenu", 4).Checked);
}

TEST_F(StateDisplayTest, QuittingBeatsCrossfadingBeatsRefreshingBeatsThePlayLook) {
    struct Case {
        bool quitting, crossfading, refreshing;
        int icon, caption, picX; // picX 0: ePicX hidden
    };
    // The rows run on one player, each starting from the look the last one left. The third sets
    // both crossfading and refreshing and expects 205, the fourth adds quitting and expects 203
    // with the picture gone, and the fifth must find its way back to plain playing. A caption of
    // -1 stands for the song title.
    const Case cases[] = {
        {false, false, false, 201, -1, 0}, {false, false, true, 204, 61, 210},
        {false, true, true, 205, 62, 211}, {true, true, true, 203, 60, 0},
        {false, false, false, 201, -1, 0}, {true, false, false, 203, 60, 0},
    };
    p().play.Playing = true;
    p().play.SongTitle = QStringLiteral("Song");
    for (const Case& c : cases) {
        p().guards.Quitting = c.quitting;
        p().guards.Crossfading = c.crossfading;
        p().guards.Refreshing = c.refreshing;
        Update();
        const WindowState& w = p().window;
        const QString caption = c.caption < 0 ? QStringLiteral("Song") : Text(c.caption);
        EXPECT_EQ(w.Icon, c.icon);
        EXPECT_EQ(w.Caption, caption);
        EXPECT_EQ(w.Get(Control::ePicX).Visible, c.picX != 0) << c.icon;
        if (c.picX) {
            EXPECT_EQ(w.Get(Control::ePicX).Picture, c.picX);
            EXPECT_EQ(w.Get(Control::ePicX).ToolTip, caption);
        }
    }
}

TEST_F(StateDisplayTest, NothingIsTouchedWhenNothingChanged) {
    // Needed for the counts below to mean anything, because without a tray icon the tray is left
    // alone in any case.
    p().settings.ShowTrayIcon = true;
    p().play.Playing = true;
    p().play.SongTitle = QStringLiteral("Song");
    Update();
    // Read after the first Update, which has real work to do. The two that follow find the same
    // state and must add nothing to either count.
    const int changes = windowChanges, modifications = p().tray.IconModifications;
    Update();
    Update();
    EXPECT_EQ(windowChanges, changes);
    EXPECT_EQ(p().tray.IconModifications, modifications);

    // A new title in the same state: caption and tip change, the icon stays.
    p().play.SongTitle = QStringLiteral("Next song");
    Update();
    EXPECT_EQ(p().window.Caption, "Next song");
    EXPECT_EQ(p().tray.Tip, "Next song");
    // Exactly one signal: the new title touches the caption and nothing else in the window.
    EXPECT_EQ(windowChanges, changes + 1);
    EXPECT_EQ(p().tray.IconModifications, modifications + 1);

    // Without a tray icon the tray is not touched.
    p().settings.ShowTrayIcon = false;
    p().play.SongTitle = QStringLiteral("Third");
    Update();
    // Still the number from the title before, although the title has changed once more.
    EXPECT_EQ(p().tray.IconModifications, modifications + 1);
}

TEST_F(StateDisplayTest, TheQueueIsShownAndCleared) {
    WindowState& w = p().window;
    // Looping is a matter for modules, and the handle 7 makes their calls easy to find in the
    // sound log.
    p().play.SongKind = ModuleKind;
    p().play.SongHandle = 7;
    // Mode 0 is what makes the module loop again once the queue is cleared; it accounts for the
    // second call expected at the end.
    p().settings.RepeatMode = 0;
    // A full path with a blank in the name, so the tool tip check shows that just the file name is
    // taken.
    p().playlist.NextPath = QStringLiteral("/music/album/next song.mod");
    p().UpdateDisplay(DisplayUpdate::QueueSet);
    EXPECT_TRUE(w.Get(Control::eLabel, NextLabel).Highlighted);
    EXPECT_EQ(w.Get(Control::eLabel, NextLabel).ToolTip, "next song.mod");
    EXPECT_EQ(w.Get(Control::eLabel, StopLabel).ToolTip, Text(384));
    EXPECT_EQ(Menu("mCMenu", 3).Caption, Text(225));
    EXPECT_EQ(Menu("mPMenu", 4).Caption, Text(255));
    EXPECT_EQ(Menu("mIMenu", 5).Caption, Text(315));
    EXPECT_TRUE(Menu("mIMenu", 6).Checked);
    EXPECT_TRUE(Menu("mMMenu", 4).Checked);

    // Clearing does more than redraw: it also empties NextPath, so no caller has to do that first.
    p().UpdateDisplay(DisplayUpdate::QueueCleared);
    EXPECT_TRUE(p().playlist.NextPath.isEmpty());
    EXPECT_FALSE(w.Get(Control::eLabel, NextLabel).Highlighted);
    EXPECT_EQ(w.Get(Control::eLabel, NextLabel).ToolTip, Text(385));
    EXPECT_EQ(w.Get(Control::eLabel, StopLabel).ToolTip, Text(383));
    EXPECT_EQ(Menu("mCMenu", 3).Caption, Text(224));
    EXPECT_EQ(Menu("mPMenu", 4).Caption, Text(254));
    EXPECT_EQ(Menu("mIMenu", 5).Caption, Text(314));
    EXPECT_FALSE(Menu("mIMenu", 6).Checked);
    EXPECT_FALSE(Menu("mMMenu", 4).Checked);
    // A module stops looping while a song is queued and loops again in repeat-single mode.
    EXPECT_EQ(sound.CallsStartingWith("FMUSIC_SetLooping"),
              (std::vector<std::string>{"FMUSIC_SetLooping(7,0)", "FMUSIC_SetLooping(7,1)"}));
}

TEST_F(StateDisplayTest, BusyGreysTheMenuBar) {
    // Unlike writing guards.Busy directly, SetBusy also greys the menu bar, and that is what takes
    // the bar's items out of reach here.
    p().SetBusy(true);
    EXPECT_TRUE(p().guards.Busy);
    EXPECT_FALSE(p().window.MenuBarEnabled);
    EXPECT_FALSE(p().menus.Reachable(QStringLiteral("mFMenu"), 0));
    EXPECT_TRUE(p().menus.Reachable(QStringLiteral("mIMenu"), 3)); // the tray menu is not in the bar
    p().SetBusy(false);
    EXPECT_TRUE(p().window.MenuBarEnabled);
    EXPECT_TRUE(p().menus.Reachable(QStringLiteral("mFMenu"), 0));
}
