/*
 * Runs the player's whole start-up against a fake clock, view and sound library and checks the
 * state it leaves. A test first prepares settings on the player or files in a temporary folder,
 * then calls Start with the arguments, then reads the results from the player, the view and the
 * clock. Table tests build a new Player for each case and must hand it the sound library again
 * before Start. The view and library are shared by those players, so fields a former case may have
 * changed are reset by hand.
 */
#include "base/TextTable.h"
#include "core/FilesLock.h"
#include "support/PlayerFixture.h"

#include <QDir>
#include <QFile>
#include <sys/inotify.h>
#include <unistd.h>

class StartupTest : public PlayerFixture {};

TEST_F(StartupTest, TheSplashReportsEachStepInOrder) {
    ASSERT_TRUE(Start({"/NOLOADSETTINGS"}));
    // The whole list is compared, so an extra, missing or swapped step fails. Text(104) is absent
    // because it belongs to the global play keys, which the next test turns on.
    const QStringList expected{Text(101), Text(102), Text(103), "Sound engine libvelloria_sound.so 3.75",
                               Text(105), Text(106), Text(107)};
    EXPECT_EQ(view.SplashStatus, expected);
    EXPECT_FALSE(view.SplashVisible); // closed at the end when no info window is wanted
    EXPECT_TRUE(clock.TimerRunning(ClockTimerId));
    EXPECT_TRUE(p().guards.EndWatch);
}

TEST_F(StartupTest, GlobalPlayKeysAddTheirStatusLine) {
    p().settings.GlobalPlayKeys = true; // as if read from the settings file
    ASSERT_TRUE(Start({"/DEFAULT"}));
    EXPECT_TRUE(view.SplashStatus.contains(Text(104)));
}

TEST_F(StartupTest, BasePathAndCommandFileComeFromTheApplicationFolder) {
    // The file has to exist before Start, which reads it. Its items replace "list.m3u", and the
    // switches are then taken from the new line: "/NOMSG" gives message mode 1 and "/FS" the
    // maximized window.
    WriteFile("velloria.CMD", "\"/FS\",/NOMSG\r\n");
    ASSERT_TRUE(Start({"list.m3u"}));
    EXPECT_EQ(p().switches.BasePath, QDir(dir.path()).filePath("velloria."));
    EXPECT_EQ(p().switches.CommandLine, "/FS /NOMSG");
    EXPECT_EQ(p().switches.MessageMode, 1);
    EXPECT_EQ(view.Shown, WindowShow::Maximized);
}

TEST_F(StartupTest, APlaylistOverTheLimitOnTheCommandLineIsReadOnce) {
    // One song line more than the playlist holds beside its header: the load ends short and fails.
    QByteArray lines;
    for (int i = 0; i < Playlist::MaxEntries; ++i)
        lines += "/a/" + QByteArray::number(i) + ".mp3\r\n";
    const QString path = WriteFile(QStringLiteral("big list.m3u"), lines);
    // The watch is set up before Start so that no open is missed. Non-blocking mode lets the read
    // loop below end when the queue is empty; otherwise the last read would wait for ever.
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    // Closes are watched too: identical events in a row would be merged into one.
    ASSERT_GE(inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN | IN_CLOSE), 0);
    ASSERT_TRUE(Start({path}));
    int opens = 0;
    // The buffer is read through inotify_event pointers, so it needs that type's alignment.
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            opens += (event->mask & IN_OPEN) != 0;
            // Events vary in length: a fixed head followed by len bytes of name. Stepping by the
            // head alone would land inside a name.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    // A load that ends short must not lead to a second try at the same file.
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(p().playlist.EntryCount(), Playlist::MaxEntries);
    // The header takes an entry of its own, so song n sits at entry n + 1. The last entry
    // therefore holds song 32766, and the file's final line is the one left out.
    EXPECT_EQ(p().playlist.Path(Playlist::MaxEntries - 1), "/a/32766.mp3");
}

// The command file is itself found through the base path, so that path is settled before the
// file's items are known.
TEST_F(StartupTest, ABaseSwitchInTheCommandFileHasNoEffect) {
    WriteFile("velloria.CMD", "/BASE=/elsewhere/x\r\n");
    ASSERT_TRUE(Start());
    EXPECT_EQ(p().switches.BasePath, QDir(dir.path()).filePath("velloria."));
}

// "/FLAT!" and "/FFLAT" mean the same style 2, and "/NOMSG" wins over "/MSG" when both are given.
TEST_F(StartupTest, SwitchResults) {
    struct Case {
        QStringList args;
        int flatStyle, messageMode;
        bool locked, allowVolume;
    } cases[] = {
        {{}, 0, 0, false, false},
        {{"/flat"}, 1, 0, false, false},
        {{"/FLAT!"}, 2, 0, false, false},
        {{"/FFLAT"}, 2, 0, false, false},
        {{"/MSG"}, 0, 2, false, false},
        {{"/MSG", "/NOMSG"}, 0, 1, false, false},
        {{"/KIOSKMSG"}, 0, 0, true, false}, // contains "/KIOSK" (but not "/MSG")
        {{"/LOCKED", "/VOLUME"}, 0, 0, true, true},
    };
    for (const Case& c : cases) {
        player = std::make_unique<Player>(clock, view);
        player->sound.UseLibrary(&sound);
        // The view outlives the players. Without this reset the 2 left by "/FFLAT" would still be
        // there when the "/MSG" case expects 0.
        view.FlatStyle = 0;
        ASSERT_TRUE(Start(c.args));
        EXPECT_EQ(p().switches.FlatStyle, c.flatStyle) << c.args.join(' ').toStdString();
        EXPECT_EQ(view.FlatStyle, c.flatStyle) << "the windows' buttons";
        EXPECT_EQ(p().switches.MessageMode, c.messageMode) << c.args.join(' ').toStdString();
        EXPECT_EQ(p().switches.Locked, c.locked) << c.args.join(' ').toStdString();
        EXPECT_EQ(p().switches.AllowVolume, c.allowVolume) << c.args.join(' ').toStdString();
    }
}

TEST_F(StartupTest, KioskModeLocksTheWindowDown) {
    // The values set here are the opposite of what "/KIOSK" forces, so the checks at the end prove
    // that the switch changed them and not that they were so by default.
    p().settings.MinimizeToTray = true;
    p().settings.EndSongMode = 3;
    p().settings.AutoPlay = false;
    p().settings.PlaylistDoubleClick = 0;
    ASSERT_TRUE(Start({"/KIOSK"}));
    const WindowState& w = p().window;
    for (int i = 0; i <= 7; ++i)
        EXPECT_FALSE(w.Get(Control::eLabel, i).Visible) << i;
    EXPECT_FALSE(w.Get(Control::ePic, AnalyzerPic).Visible);
    EXPECT_FALSE(w.Get(Control::eImage, TimerImage).Visible);
    EXPECT_FALSE(w.Get(Control::ePic, PositionBar).Enabled);
    // A normal start gives 91. With the file information switched off as well, the panel shrinks
    // further, to 27, as the layout test below shows.
    EXPECT_EQ(w.PanelHeight, 68);
    EXPECT_EQ(w.Get(Control::eText).Place.top(), 32);
    EXPECT_FALSE(w.DropsAllowed);
    // Of these sixteen items 8, 14 and 15 survive. They are the ones "/NOPLMENU" and "/NOQUIT"
    // take away, so those switches still have an effect in kiosk mode.
    for (int i = 0; i <= 15; ++i)
        EXPECT_EQ(w.Menu("mFMenu", i).Visible, i == 8 || i == 14 || i == 15) << "mFMenu " << i;
    EXPECT_TRUE(w.Menu("mCMenu", 1).Visible); // PlaylistDoubleClick 0: "Play" and "Next" stay
    EXPECT_TRUE(w.Menu("mCMenu", 5).Visible);
    EXPECT_FALSE(w.Menu("mCMenu", 13).Visible); // no "/VOLUME"
    EXPECT_FALSE(w.Menu("mO", WholeMenu).Visible);
    EXPECT_FALSE(w.Menu("mT", WholeMenu).Visible);
    EXPECT_EQ(w.Menu("mPMenu", 21).Caption, Text(234));
    EXPECT_FALSE(p().settings.MinimizeToTray);
    EXPECT_FALSE(p().settings.ShowTrayIcon);
    EXPECT_EQ(p().settings.EndSongMode, 0);
    EXPECT_TRUE(p().settings.AutoPlay);
    EXPECT_FALSE(p().startup.SpectrumAtStart);
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_TRUE(p().startup.CdDrives.isEmpty()); // no CD detection without "/CD"
}

// The counterpart of the test above: double-click mode 2 hides the items that mode 0 keeps, and
// "/VOLUME" brings back item 13, which "/KIOSK" alone hides.
TEST_F(StartupTest, KioskMenusFollowTheDoubleClickModeAndVolumeSwitch) {
    p().settings.PlaylistDoubleClick = 2;
    ASSERT_TRUE(Start({"/KIOSK", "/VOLUME", "/CD"}));
    const WindowState& w = p().window;
    EXPECT_FALSE(w.Menu("mCMenu", 1).Visible);
    EXPECT_FALSE(w.Menu("mCMenu", 5).Visible);
    EXPECT_TRUE(w.Menu("mCMenu", 13).Visible);
    EXPECT_FALSE(w.Menu("mPMenu", 0).Visible);
    EXPECT_FALSE(w.Menu("mPMenu", 1).Visible);
    EXPECT_TRUE(w.Menu("mFMenu", 5).Visible); // "/CD" still detects drives in kiosk mode
}

// Each row checks one item, so a switch that hides several has several rows. The row with three
// switches shows them adding up: "/KIOSK" leaves items 8, 14 and 15 of the menu, "/NOPLMENU" takes
// 8 and "/NOQUIT" the other two. With nothing left in it, the menu itself disappears.
TEST_F(StartupTest, MenuSwitchesHideTheirItems) {
    struct Case {
        QStringList args;
        QString menu;
        int index;
        bool visible;
    } cases[] = {
        {{"/NOPLMENU"}, "mFMenu", 8, false},
        {{"/NOPLMENU"}, "mFMenu", 14, true},
        {{"/NOQUIT"}, "mFMenu", 15, false},
        {{"/NOQUIT"}, "mFMenu", 14, false},
        {{"/NOQUIT"}, "mIMenu", 27, false},
        {{"/NOQUIT", "/NOPLMENU", "/KIOSK"}, "mF", WholeMenu, false},
        {{"/SECURE"}, "mFMenu", 0, false},
        {{"/SECURE"}, "mFMenu", 11, false},
        {{"/SECURE"}, "mUMenu", 5, false},
        {{"/SECURE"}, "mPMenu", 21, false},
        {{"/SECURE"}, "mOLoadPSet", 1, false},
        {{"/SECURE"}, "mTMenu", 6, false},
        {{"/SECURE"}, "mIMenu", 22, false},
        {{"/NOSETUP"}, "mOMenu", 15, false},
        {{"/NOSETUP"}, "mIOptions", 8, false},
        {{"/NOAUTOSETUP"}, "mTMenu", 3, false},
        {{"/NOAUTOSETUP"}, "mTMenu", 4, false}, // no autorefresh directories yet
        {{"/NOAUTOREFRESH"}, "mTMenu", 0, false},
        {{"/NOSPECTRUM"}, "mOMenu", 1, false},
        {{"/NOPRESETS"}, "mOMenu", 11, false},
    };
    for (const Case& c : cases) {
        player = std::make_unique<Player>(clock, view);
        player->sound.UseLibrary(&sound);
        ASSERT_TRUE(Start(c.args));
        EXPECT_EQ(p().window.Menu(c.menu, c.index).Visible, c.visible)
            << c.args.join(' ').toStdString() << " " << c.menu.toStdString() << " " << c.index;
    }
}

TEST_F(StartupTest, ShellRenamesTheQuitItems) {
    ASSERT_TRUE(Start({"/SHELL"}));
    EXPECT_EQ(p().window.Menu("mFMenu", 15).Caption, Text(214));
    EXPECT_EQ(p().window.Menu("mIMenu", 27).Caption, Text(358));
}

// The analyzer has three sides that must agree: its running flag, its timer and its picture. A
// timer left on would go on working for a picture nobody sees.
TEST_F(StartupTest, NoSpectrumKeepsTheAnalyzerOff) {
    ASSERT_TRUE(Start({"/NOSPECTRUM"}));
    EXPECT_FALSE(p().spectrum.Running);
    EXPECT_FALSE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_FALSE(p().window.Get(Control::ePic, AnalyzerPic).Visible);
}

TEST_F(StartupTest, TheSpectrumStartsOnceTheSoundIsUp) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(p().spectrum.Running);
    EXPECT_TRUE(p().settings.ShowSpectrum);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
}

TEST_F(StartupTest, CdDrivesBecomeMenuItems) {
    struct Case {
        const char* letters;
        bool single, several;
    } cases[] = {{"", false, false}, {"D", true, false}, {"DE", false, true}};
    for (const Case& c : cases) {
        player = std::make_unique<Player>(clock, view);
        player->sound.UseLibrary(&sound);
        // Set before Start, which looks for the drives.
        sound.DriveLetters = c.letters;
        ASSERT_TRUE(Start());
        const WindowState& w = p().window;
        // One drive shows item 3, two show item 4, and the two items are never visible together
        // here. Item 5 stays even without a drive.
        EXPECT_EQ(w.Menu("mFMenu", 3).Visible, c.single) << c.letters;
        EXPECT_EQ(w.Menu("mFMenu", 4).Visible, c.several) << c.letters;
        EXPECT_TRUE(w.Menu("mFMenu", 5).Visible) << c.letters;
    }
    // After the loop p() is still the player of the last case, "DE", so both drives have an entry.
    EXPECT_EQ(p().window.Menu("mCDMenu", 0).Caption, Text(205, "&D:"));
    EXPECT_EQ(p().window.Menu("mCDMenu", 1).Caption, Text(205, "&E:"));
}

TEST_F(StartupTest, TheWindowFirstShows) {
    struct Case {
        QStringList args;
        bool autoPlay;
        WindowShow shown;
    } cases[] = {
        {{}, false, WindowShow::Normal},
        {{"/FS"}, false, WindowShow::Maximized},
        {{"/VISIBLE"}, false, WindowShow::Normal},
        {{}, true, WindowShow::Normal}, // auto play on an empty playlist starts nothing
    };
    for (const Case& c : cases) {
        player = std::make_unique<Player>(clock, view);
        player->sound.UseLibrary(&sound);
        // Hidden is none of the expected results, so the value checked below must come from this
        // case's start and not from the one before.
        view.Shown = WindowShow::Hidden;
        // The setting belongs to the player just built; set before the replacement, it would be
        // lost with the old one.
        p().settings.AutoPlay = c.autoPlay;
        ASSERT_TRUE(Start(c.args));
        EXPECT_EQ(view.Shown, c.shown) << c.args.join(' ').toStdString();
    }
}

// However the start-up shows the window, its controls already follow the layout rule for the
// window's real size and panel height (no resize by the user needed).
TEST_F(StartupTest, TheLayoutRuleRunsOnEveryWayTheWindowIsFirstShown) {
    // Gives automatic play an entry to start with, unlike the empty playlist of the test above.
    // That is why the "automatic play" case ends minimized. The kiosk case does too without an
    // AutoPlay line, since "/KIOSK" turns automatic play on.
    const QString song = WriteFile("song.mp3", "");
    WriteFile("velloria.m3u", (song + "\r\n").toUtf8());
    struct Case {
        const char* name;
        QStringList args;
        QByteArray settings;
        WindowShow shown;
        int panel;
    } cases[] = {
        {"normal", {}, "AutoPlay=0\r\n", WindowShow::Normal, 91},
        {"/VISIBLE", {"/VISIBLE"}, "AutoPlay=0\r\n", WindowShow::Normal, 91},
        {"/FS", {"/FS"}, "AutoPlay=0\r\n", WindowShow::Maximized, 91},
        {"fail-safe", {}, "AutoPlay=0\r\nOutputMode=2\r\nFailSave\r\n", WindowShow::Normal, 91},
        {"automatic play", {}, "AutoPlay=1\r\n", WindowShow::Minimized, 91},
        {"no file information", {}, "AutoPlay=0\r\nGetFileInfos=0\r\n", WindowShow::Normal, 54},
        {"kiosk", {"/KIOSK"}, "GetFileInfos=0\r\n", WindowShow::Minimized, 27},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("velloria.ini", c.settings);
        player = std::make_unique<Player>(clock, view);
        player->sound.UseLibrary(&sound);
        view.Shown = WindowShow::Hidden;
        // Fixes the window's inner size so the places below can be worked out. With a panel of 91
        // it starts at 560 - 91 = 469. The list starts at 32 and is 560 - 91 - 40 = 429 high,
        // ending at 461, which leaves 8 pixels above the panel. Its width of 584 is 600 less 8 at
        // either side.
        view.Client = QSize(600, 560);
        ASSERT_TRUE(Start(c.args));
        EXPECT_EQ(view.Shown, c.shown);
        const WindowState& w = p().window;
        EXPECT_EQ(w.PanelHeight, c.panel);
        EXPECT_EQ(w.Get(Control::ePic, PanelPic).Place, QRect(0, 560 - c.panel, 600, c.panel));
        EXPECT_EQ(w.Get(Control::lPlayList).Place, QRect(8, 32, 584, 560 - c.panel - 40));
        EXPECT_EQ(w.Get(Control::eText).Place.width(), 584);
        // Ends the song that automatic play may have started before the next case replaces the
        // player.
        p().songControl.StopSong(false, false);
    }
}

// The place is the character straight after the switch: a digit, the blank before the next
// argument, or null at the end of the line. With "/PROMO" and "/INFO9" together the place is a
// blank and not 9, because "/PROMO" is looked at first.
TEST_F(StartupTest, TheInfoWindowIsPlacedByTheDigitAfterItsSwitch) {
    struct Case {
        QStringList args;
        bool open, promo;
        QChar place;
    } cases[] = {
        {{}, false, false, QChar()},           {{"/PROMO3"}, true, true, u'3'},
        {{"/INFO7"}, true, false, u'7'},       {{"/INFO"}, true, false, QChar()},
        {{"/INFO", "/FS"}, true, false, u' '}, {{"/PROMO", "/INFO9"}, true, true, u' '},
    };
    for (const Case& c : cases) {
        player = std::make_unique<Player>(clock, view);
        player->sound.UseLibrary(&sound);
        view.InfoOpen = false;
        view.InfoPlace = QChar();
        ASSERT_TRUE(Start(c.args));
        EXPECT_EQ(view.InfoOpen, c.open) << c.args.join(' ').toStdString();
        EXPECT_EQ(view.InfoPromo, c.promo && c.open) << c.args.join(' ').toStdString();
        EXPECT_EQ(view.InfoPlace, c.place) << c.args.join(' ').toStdString();
        // The promo form also takes the About item and its separator out of the menu; plain
        // "/INFO" leaves them.
        EXPECT_EQ(p().window.Menu(QStringLiteral("mHm"), 2).Visible, !c.promo) << "About";
        EXPECT_EQ(p().window.Menu(QStringLiteral("mHm"), 1).Visible, !c.promo) << "its separator";
    }
}

TEST_F(StartupTest, AnOldEngineOpensTheInfoWindowUnlessTold) {
    // Older than the 3.75 of the first test, which is enough for the added "Update required" and
    // the info window. The library object keeps this version for the second player, so there
    // "/NOVERWARN" alone makes the difference.
    sound.Version = 3.61f;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(view.InfoOpen);
    EXPECT_TRUE(view.SplashStatus.contains("Sound engine libvelloria_sound.so 3.61 - Update required"));
    player = std::make_unique<Player>(clock, view);
    player->sound.UseLibrary(&sound);
    view.InfoOpen = false;
    ASSERT_TRUE(Start({"/NOVERWARN"}));
    EXPECT_FALSE(view.InfoOpen);
}

TEST_F(StartupTest, AMissingSoundEngineEndsInTheRetryState) {
    // Without the fake the player has to look for a real library. The folder and the environment
    // variable are both set here, so an engine installed on the tester's machine is not picked up
    // through them.
    p().sound.UseLibrary(nullptr);
    p().sound.LibraryFolder = dir.path(); // holds no engine library
    qputenv("VELLORIA_SOUNDLIB", "");
    EXPECT_FALSE(Start());
    EXPECT_TRUE(p().switches.AppEnding);
    EXPECT_TRUE(view.SplashFailure);
    EXPECT_EQ(view.SplashCaption, Text(100));
    EXPECT_EQ(view.SplashStatus.last(), Text(110));
    EXPECT_TRUE(view.Unloaded);
    EXPECT_FALSE(clock.TimerRunning(ClockTimerId)); // nothing after the sound step ran
    EXPECT_FALSE(view.SplashStatus.contains(Text(105)));
}

// --- the saved window rectangle --------------------------------------------------------------

TEST_F(StartupTest, TheDefaultRectangleCentresTheDesignedWindow) {
    ASSERT_TRUE(Start({"/DEFAULT"}));
    const Settings& s = p().settings;
    // Settings hold twips, 15 to a pixel, while the view works in pixels. The screen is 1024 by
    // 768 pixels, so the left edge is half of what 15360 twips leave beside the window.
    EXPECT_EQ(s.WindowWidth, view.Designed.width() * 15);
    EXPECT_EQ(s.WindowHeight, view.Designed.height() * 15);
    EXPECT_EQ(s.WindowLeft, (1024 * 15 - s.WindowWidth) / 2);
    EXPECT_EQ(s.WindowTop, (768 * 15 - s.WindowHeight) / 2);
}

// Sizes are limited first, then the position is moved until the window fits. For the third case
// 15000 / 15 = 1000 and 6000 / 15 = 400; 1000 + 400 passes 1024, so the left edge becomes 1024 -
// 400 = 624.
TEST_F(StartupTest, ASavedRectangleIsClampedToTheScreen) {
    struct Case {
        QRect saved, applied; // twips in, pixels out
    } cases[] = {
        {{1500, 1500, 6000, 6000}, {100, 100, 400, 400}},
        {{3000, 0, 20000, 6000}, {0, 0, 1024, 400}},   // wider than the screen: full width at 0
        {{15000, 0, 6000, 6000}, {624, 0, 400, 400}},  // off the right edge
        {{-4500, -300, 6000, 6000}, {0, 0, 400, 400}}, // negative left and top become 0
        {{0, 12000, 6000, 3000}, {0, 568, 400, 200}},  // off the bottom edge
    };
    for (const Case& c : cases) {
        player = std::make_unique<Player>(clock, view);
        Settings& s = p().settings;
        s.WindowLeft = c.saved.x();
        s.WindowTop = c.saved.y();
        s.WindowWidth = c.saved.width();
        s.WindowHeight = c.saved.height();
        view.Placements.clear();
        p().startupSequence.ApplySavedWindowRectangle();
        ASSERT_FALSE(view.Placements.empty());
        // Placing the window takes several calls to the view, so the last entry is the one that
        // counts.
        EXPECT_EQ(view.Placements.back(), c.applied) << c.saved.x() << "," << c.saved.width();
        // The height is negative while the window is being placed; left that way, later moves and
        // resizes would no longer be recorded.
        EXPECT_GT(s.WindowHeight, 0);
    }
}

TEST_F(StartupTest, ResizesDuringThePlacementAreNotRecorded) {
    // The layout records the normal window's rectangle only while the stored height is positive;
    // the placement holds it negative until the last step.
    Settings& s = p().settings;
    s.WindowLeft = 1500;
    s.WindowTop = 1500;
    s.WindowWidth = 6000;
    s.WindowHeight = 6000;
    view.Shown = WindowShow::Normal;
    std::vector<int> heightsSeen;
    // Watch the stored height at every move and resize.
    class Watch : public FakeView {
    public:
        // The view must exist before the Player that is built on it, so it holds a reference to a
        // pointer that is filled in afterwards. Until then the pointer is null, and neither
        // override may be called.
        Watch(Player*& p, std::vector<int>& seen) : player(p), heights(seen) {}
        void MoveMainWindow(int l, int t) override {
            heights.push_back(player->settings.WindowHeight);
            FakeView::MoveMainWindow(l, t);
        }
        void ResizeMainWindow(int w, int h) override {
            heights.push_back(player->settings.WindowHeight);
            FakeView::ResizeMainWindow(w, h);
        }
        Player*& player;
        std::vector<int>& heights;
    };
    Player* raw = nullptr;
    Watch watch(raw, heightsSeen);
    // Declared after the view, so it is destroyed first and never outlives what it draws on.
    Player local(clock, watch);
    raw = &local;
    local.settings = s;
    local.startupSequence.ApplySavedWindowRectangle();
    // Placing makes three moves and resizes. The first two meet the negative height and go
    // unrecorded; by the third it is positive again.
    ASSERT_EQ(heightsSeen.size(), 3u);
    EXPECT_LT(heightsSeen[0], 0);
    EXPECT_LT(heightsSeen[1], 0);
    EXPECT_GT(heightsSeen[2], 0);
}

// A driver that hangs the machine while the sound output opens must leave the safe values behind:
// the fail-safe copy of the settings is whole on disk by then.
// A second player on files another player holds reads them and writes none of them (settings,
// fail-safe copy, playlist, the WAV writer's file), says so once, and does not take the other's
// fail-safe mark for a start of its own that failed.
TEST_F(StartupTest, ASecondPlayerOnTheSameFilesWritesNoneOfThem) {
    // The bare FailSave line is the mark a start leaves until it has succeeded. Here it belongs to
    // the other player, which is why this one must not act on it.
    const QByteArray settings = "OutputMode=2\r\nVolume=77\r\nFailSave\r\n";
    const QByteArray playlist = "#Velloro M3U 0.93\r\n/m/one.mp3\r\n";
    WriteFile("velloria.ini", settings);
    WriteFile("velloria.m3u", playlist);
    // Held through a pointer so that the lock can be given up in the middle of the test.
    auto other = std::make_unique<FilesLock>();
    ASSERT_TRUE(other->Take(AppPath("velloria.")));
    ASSERT_TRUE(Start());
    EXPECT_FALSE(p().switches.OwnsFiles);
    EXPECT_EQ(p().window.Get(Control::eText).Caption, Text(715, dir.path()));
    EXPECT_EQ(view.SetupPage, -1);
    // Shows that the files are read even though they are not owned.
    EXPECT_EQ(p().settings.Volume, 77);
    EXPECT_NE(p().sound.WavWriterPath(), AppPath("velloria.wav"));
    // Makes the settings differ from the file, so a write by the save or by the closing below
    // would show up in the byte comparison.
    p().settings.Volume = 10;
    EXPECT_FALSE(p().settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false));
    EXPECT_TRUE(p().exit.Close(UnloadMode::ByCode));
    QFile ini(AppPath("velloria.ini")), m3u(AppPath("velloria.m3u"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly) && m3u.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), settings);
    EXPECT_EQ(m3u.readAll(), playlist);

    // Once the other player is gone, the next player owns the files again.
    other.reset();
    // Ownership is settled during Start, so it takes a new player to notice that the lock is free.
    FreshPlayer();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(p().switches.OwnsFiles);
}

TEST_F(StartupTest, TheFailSafeCopyIsOnDiskBeforeTheSoundOutputOpens) {
    class SettingsAtInit : public RecordingSoundLibrary {
    public:
        QString path;
        QByteArray seen;
        // Reads the settings file at the very moment the output is opened, which shows what would
        // be on disk if the call never came back. If the file cannot be read, seen stays empty and
        // the checks below fail.
        bool FSOUND_Init(int mixRate, int maxChannels, int flags) override {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) seen = file.readAll();
            return RecordingSoundLibrary::FSOUND_Init(mixRate, maxChannels, flags);
        }
    } library;
    // The player goes before the library it uses, however the test ends.
    struct EndPlayerFirst {
        // Refers to the fixture's own pointer. Being declared after library, this object is
        // destroyed before it, also when an ASSERT leaves the test early.
        std::unique_ptr<Player>& player;
        ~EndPlayerFirst() { player.reset(); }
    } endPlayerFirst{player};
    library.path = WriteFile("velloria.ini", "AutoPlay=0\r\nOutputMode=2\r\nSoundCard=1\r\n");
    // Ties this library to the fake clock, so that its time moves along with the player's.
    library.Now = [this] { return clock.Hundredths(); };
    clock.OnAdvance = [&library](int ms) { library.Advance(ms); };
    p().sound.UseLibrary(&library);
    ASSERT_TRUE(Start());
    // The line ends on both sides make this match a whole line. The file was written with output
    // mode 2 and sound card 1, so the zeros can only come from the fail-safe copy.
    EXPECT_TRUE(library.seen.contains("\r\nOutputMode=0\r\n")) << library.seen.toStdString();
    EXPECT_TRUE(library.seen.contains("\r\nSoundCard=0\r\n")) << library.seen.toStdString();
    EXPECT_TRUE(library.seen.contains("\r\nFailSave\r\n")) << library.seen.toStdString();
}
