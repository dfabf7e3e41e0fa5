// The tray icon on a fake tray: which icon shows in which state, how the window goes into the tray
// and comes back, the tray-dependent menu items, and what a click on the icon does.
#include "support/PlayerFixture.h"
#include "ui/TrayIconHost.h"

#include <gmock/gmock.h>

namespace {

// The desktop's tray as the logic sees it: records what was done to the icon.
class FakeTrayIcon : public TrayIconHost {
public:
    void Add(int icon, const QString& tip) override {
        Calls << QStringLiteral("add %1 %2").arg(icon).arg(tip);
    }
    void Modify(int icon, const QString& tip) override {
        Calls << QStringLiteral("modify %1 %2").arg(icon).arg(tip);
    }
    void Delete() override { Calls << QStringLiteral("delete"); }
    QStringList Calls;
};

class TrayTest : public PlayerFixture {
protected:
    TrayTest() { p().tray.SetHost(&icon); }
    // Starts with these tray settings and the window shown normally.
    void StartWith(bool showTrayIcon, bool minimizeToTray) {
        WriteFile(QStringLiteral("velloria.ini"),
                  QStringLiteral("OutputMode=1\r\nAutoPlay=0\r\nShowTrayIcon=%1\r\n"
                                 "MinimizeToTray=%2\r\n")
                      .arg(int(showTrayIcon))
                      .arg(int(minimizeToTray))
                      .toUtf8());
        ASSERT_TRUE(Start());
        ASSERT_EQ(view.Shown, WindowShow::Normal);
    }
    void Minimize() {
        view.Shown = WindowShow::Minimized;
        p().layout.Form_Resize();
    }
    bool MenuShown(const char* menu, int item) { return p().window.Menu(QLatin1String(menu), item).Visible; }
    // The tray-dependent items: tray items 0 and 1, mini items 8 and 9.
    void ExpectShowPlayerItems(bool shown) {
        EXPECT_EQ(MenuShown("mIMenu", 0), shown);
        EXPECT_EQ(MenuShown("mIMenu", 1), shown);
        EXPECT_EQ(MenuShown("mMMenu", 8), shown);
        EXPECT_EQ(MenuShown("mMMenu", 9), shown);
    }
    FakeTrayIcon icon;
};

TEST_F(TrayTest, IconOnlyWhileInTheTrayWhenNotAlwaysShown) {
    StartWith(false, true);
    EXPECT_TRUE(icon.Calls.isEmpty());
    EXPECT_EQ(p().tray.TrayMode, 0);

    Minimize();
    EXPECT_EQ(view.Shown, WindowShow::Hidden);
    EXPECT_TRUE(p().startup.InTray);
    EXPECT_EQ(p().tray.TrayMode, 1);
    ASSERT_EQ(icon.Calls.size(), 1);
    EXPECT_TRUE(icon.Calls[0].startsWith(QStringLiteral("add 20")));
    EXPECT_EQ(p().tray.TrayRefreshTime, clock.Seconds());
    ExpectShowPlayerItems(true);

    icon.Calls.clear();
    const int fronts = view.BroughtToFront;
    p().menuCommands.mIMenu_Click(0); // "Show player"
    EXPECT_FALSE(p().startup.InTray);
    EXPECT_EQ(view.Shown, WindowShow::Normal);
    EXPECT_GT(view.BroughtToFront, fronts);
    EXPECT_THAT(icon.Calls, testing::ElementsAre(QStringLiteral("delete")));
    EXPECT_EQ(p().tray.TrayMode, 0);
    EXPECT_EQ(p().tray.TrayRefreshTime, 0);
    ExpectShowPlayerItems(false);
}

TEST_F(TrayTest, AlwaysShownIconStaysWhileTheWindowComesAndGoes) {
    StartWith(true, true);
    ASSERT_EQ(icon.Calls.size(), 1);
    EXPECT_EQ(p().tray.TrayMode, 2);
    ExpectShowPlayerItems(false);

    Minimize();
    EXPECT_EQ(p().tray.TrayMode, 3);
    ExpectShowPlayerItems(true);
    p().commands.DoCommand(600, 0); // back to the front by command
    EXPECT_EQ(view.Shown, WindowShow::Normal);
    EXPECT_EQ(p().tray.TrayMode, 2);
    ExpectShowPlayerItems(false);
    EXPECT_EQ(icon.Calls.size(), 1) << "neither deleted nor added again";

    // Switching the icon off by a preset removes it.
    WriteFile(QStringLiteral("velloria.ps1"), "ShowTrayIcon=0\r\n");
    p().settingsFile.LoadSettings(QStringLiteral("ps1"));
    EXPECT_EQ(icon.Calls.last(), QStringLiteral("delete"));
    EXPECT_EQ(p().tray.TrayMode, 0);
}

// Where no tray shows the icon, minimizing only minimizes: there would be no way back.
TEST_F(TrayTest, WithoutATrayTheWindowIsOnlyMinimized) {
    view.HasTray = false;
    StartWith(false, true);
    Minimize();
    EXPECT_EQ(view.Shown, WindowShow::Minimized);
    EXPECT_FALSE(p().startup.InTray);
    EXPECT_TRUE(icon.Calls.isEmpty());
    p().commands.DoCommand(601, 0);
    EXPECT_EQ(view.Shown, WindowShow::Minimized);
    EXPECT_FALSE(p().startup.InTray);
}

// The tray that held the window went away (its panel ended): the five-minute re-add brings the
// window back instead of adding an icon nobody sees.
TEST_F(TrayTest, ReAddBringsTheWindowBackFromATrayThatHasGone) {
    StartWith(true, true);
    Minimize();
    ASSERT_TRUE(p().startup.InTray);
    icon.Calls.clear();
    clock.Advance(301 * 100);
    ASSERT_EQ(icon.Calls.size(), 2) << "the icon is added again after five minutes";
    EXPECT_EQ(icon.Calls[0], QStringLiteral("delete"));
    EXPECT_TRUE(icon.Calls[1].startsWith(QStringLiteral("add ")));

    view.HasTray = false;
    clock.Advance(301 * 100);
    EXPECT_FALSE(p().startup.InTray);
    EXPECT_EQ(view.Shown, WindowShow::Normal);
}

TEST_F(TrayTest, TipFollowsTheCaptionCutTo63Characters) {
    StartWith(true, false);
    icon.Calls.clear();
    const QString longTitle = QString(70, u'x');
    p().play.SongTitle = longTitle;
    p().play.Playing = true;
    p().UpdateDisplay(DisplayUpdate::State);
    ASSERT_EQ(icon.Calls.size(), 1);
    EXPECT_EQ(p().tray.Tip, longTitle.left(63));
    EXPECT_TRUE(icon.Calls[0].endsWith(u' ' + longTitle.left(63)));
}

TEST_F(TrayTest, StartUpAddsNoIconBeforeItsEnd) {
    WriteFile(QStringLiteral("velloria.ini"), "OutputMode=1\r\nAutoPlay=0\r\nShowTrayIcon=1\r\n");
    p().tray.TrayMode = 255;
    p().tray.ShowTray();
    EXPECT_TRUE(icon.Calls.isEmpty());
    ASSERT_TRUE(Start());
    EXPECT_EQ(icon.Calls.size(), 1);
}

// A click on the icon by button and setting: which menu pops up with which default item, or what
// else happens. Menus: mI the tray menu, mM the mini menu.
TEST_F(TrayTest, ClicksPopUpMenusWithTheirDefaultItem) {
    struct Case {
        int message, leftClick, rightClick;
        bool inTray, showIcon;
        const char* popup; // nullptr: none
    };
    const Case cases[] = {
        {Tray::RightButtonDown, 1, 1, false, true, "mI default 3"}, // "&Play" in bold
        {Tray::RightButtonDown, 2, 1, false, true, "mI default 6"}, // "&Next"
        {Tray::RightButtonDown, 3, 2, false, true, "mM default 5"}, // "&End song"
        {Tray::RightButtonDown, 0, 1, true, true, "mI default 0"},  // "Sho&w player"
        {Tray::RightButtonDown, 0, 2, true, true, "mM default 9"},
        {Tray::RightButtonDown, 0, 1, true, false, "mI"}, // in the tray, but the icon not always shown
        {Tray::RightButtonDown, 0, 1, false, true, "mI"}, // not in the tray
        {Tray::RightButtonDown, 4, 1, false, true, "mI"},
        {Tray::LeftButtonDown, 4, 0, false, true, "mI"},
        {Tray::LeftButtonDown, 5, 0, false, true, "mM"},
        {Tray::LeftButtonDown, 6, 0, false, true, "mIVolume"},
        {Tray::LeftButtonDown, 4, 0, false, false, nullptr},    // neither in the tray nor an icon
        {Tray::RightButtonDown, 1, 3, false, true, nullptr},    // no such right-click action
        {Tray::LeftButtonDown + 1, 4, 1, false, true, nullptr}, // a button release
        {512, 4, 1, false, true, nullptr},                      // a mouse move
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " left " << c.leftClick << " right " << c.rightClick
                                        << " in tray " << c.inTray << " icon " << c.showIcon);
        Settings& st = p().settings;
        st.TrayLeftClick = c.leftClick;
        st.TrayRightClick = c.rightClick;
        st.ShowTrayIcon = c.showIcon;
        p().startup.InTray = c.inTray;
        view.Popups.clear();
        p().tray.MouseMove(c.message);
        if (c.popup)
            EXPECT_THAT(view.Popups, testing::ElementsAre(QLatin1String(c.popup)));
        else
            EXPECT_TRUE(view.Popups.isEmpty());
    }
}

TEST_F(TrayTest, ClicksAreDroppedWhileBusy) {
    StartWith(true, false);
    p().settings.TrayRightClick = 1;
    for (bool* guard : {&p().guards.Busy, &p().guards.Working}) {
        *guard = true;
        p().tray.MouseMove(Tray::RightButtonDown);
        *guard = false;
    }
    EXPECT_TRUE(view.Popups.isEmpty());
}

TEST_F(TrayTest, LeftClickShowsThePlayerFromTheTray) {
    StartWith(false, true);
    p().settings.TrayLeftClick = 0;
    Minimize();
    ASSERT_TRUE(p().startup.InTray);
    p().tray.MouseMove(Tray::LeftButtonDown);
    EXPECT_FALSE(p().startup.InTray);
    EXPECT_EQ(view.Shown, WindowShow::Normal);
    EXPECT_EQ(p().tray.TrayMode, 0);
}

// Play / Pause, Play next and End song: with a song playing they pause, go on or end it; paused or
// stopped they play.
TEST_F(TrayTest, LeftClickPlaysPausesAndMovesOn) {
    sound.DefaultStreamLength = 60000;
    AddEntry(StreamSong, AppPath(QStringLiteral("a.wav")), QStringLiteral("a.wav"));
    AddEntry(StreamSong, AppPath(QStringLiteral("b.wav")), QStringLiteral("b.wav"));
    StartWith(true, false);
    PlayState& play = p().play;
    auto click = [&] {
        clock.Advance(50); // the strip drops a second click within a fifth of a second
        p().tray.MouseMove(Tray::LeftButtonDown);
    };
    p().settings.TrayLeftClick = 1;
    click(); // stopped: plays
    ASSERT_TRUE(play.Playing);
    const QString first = play.SongPath;
    click(); // playing: pauses
    EXPECT_TRUE(play.Paused);
    click(); // paused: resumes
    EXPECT_TRUE(play.Playing);
    EXPECT_FALSE(play.Paused);
    EXPECT_EQ(play.SongPath, first);

    p().settings.TrayLeftClick = 2;
    click(); // playing: the next song
    clock.Advance(1000);
    EXPECT_TRUE(play.Playing);
    EXPECT_NE(play.SongPath, first);
}

} // namespace
