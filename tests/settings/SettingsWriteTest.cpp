#include "SettingsTestSupport.h"
#include "base/AtomicFile.h"
#include "settings/SettingsText.h"

using SettingsWriting = SettingsFixture;

TEST_F(SettingsWriting, TheFileRightAfterStartUpAndAfterASaveAllWrite) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadCrLfLines(IniPath()), DefaultSettingsLines());
    // "Save settings": the same set, the window rectangle taken from the window in its normal state.
    view.Outer = QRect(100, 50, 400, 500);
    p().settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
    EXPECT_EQ(ReadCrLfLines(IniPath()), DefaultSettingsLines({"WindowLeft=1500", "WindowTop=750",
                                                              "WindowWidth=6000", "WindowHeight=7500"}));
}

TEST_F(SettingsWriting, TheFailSafeCycle) {
    // A chosen sound output is written as the default at start-up, with the FailSave mark, and the
    // file keeps the safe values while the player runs.
    WriteFile(QStringLiteral("velloria.ini"), "OutputMode=3\r\nSoundCard=1\r\n");
    ASSERT_TRUE(Start());
    // (A file from before song titles keeps them off.)
    QStringList safe = DefaultSettingsLines({"ShowSongTitles=0"});
    safe.insert(safe.indexOf("Fading=1") + 1, QStringLiteral("FailSave"));
    EXPECT_EQ(ReadCrLfLines(IniPath()), safe);
    EXPECT_EQ(p().settings.OutputMode, 3);
    EXPECT_EQ(p().settings.SoundCard, 1);
    EXPECT_EQ(sound.CallsStartingWith("FSOUND_SetOutput").at(0), "FSOUND_SetOutput(2)");

    // The save-all write (exit, "Save settings") brings the real values back and drops the mark.
    p().settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
    EXPECT_EQ(ReadCrLfLines(IniPath()),
              DefaultSettingsLines({"OutputMode=3", "SoundCard=1", "ShowSongTitles=0"}));

    // A player that died before that write starts next time on the default output and opens the
    // settings on their sound page instead of playing.
    WriteFile(QStringLiteral("velloria.ini"), safe.join(QStringLiteral("\r\n")).toUtf8());
    FreshPlayer();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(p().startup.FailSaveSeen);
    EXPECT_EQ(p().settings.OutputMode, 0);
    EXPECT_EQ(view.SetupPage, 2);
    EXPECT_EQ(ReadCrLfLines(IniPath()), DefaultSettingsLines({"ShowSongTitles=0"}));
}

TEST_F(SettingsWriting, SwitchesThatSuppressTheStartUpWrite) {
    const QByteArray file = "Volume=7\r\nOutputMode=3\r\n";
    for (const char* sw : {"/NOSAVESETTINGS", "/nosavesettings", "/KIOSK", "/LOCKED", "/KIOSKMSG"}) {
        FreshPlayer();
        WriteFile(QStringLiteral("velloria.ini"), file);
        ASSERT_TRUE(Start({QLatin1String(sw)}));
        EXPECT_EQ(p().settings.Volume, 7) << sw;
        EXPECT_EQ(ReadBytes(IniPath()), file) << sw;
    }
}

TEST_F(SettingsWriting, AMaximizedWindowKeepsTheRectangleOfItsNormalState) {
    ASSERT_TRUE(Start());
    view.Outer = QRect(0, 0, 1024, 768);
    view.Shown = WindowShow::Maximized;
    p().settingsFile.SaveSettings(true, QStringLiteral("ini"), QString(), QString(), false);
    EXPECT_EQ(ReadCrLfLines(IniPath()), DefaultSettingsLines());
}

TEST_F(SettingsWriting, GroupMasksChooseTheLines) {
    Settings s;
    s.SkipLimits = {0, 30, -40, 50};
    struct Case {
        QString mask;
        QStringList lines;
    };
    const Case cases[] = {
        {SettingsGroups::Only({2}), {"Name=Party & more"}},
        {SettingsGroups::Only({2, 17, 24}), {"Name=Party & more", "RepeatMode=1", "Volume=200"}},
        {SettingsGroups::Only({20, 6}),
         {"DisabledFiles=00000110", "SkipStreams=30", "SkipTrackers=-40", "SkipCDAudio=50"}},
        {SettingsGroups::Only({}), {}},
        {SettingsGroups::Only({3}).left(2), {}}, // a short mask: the missing groups are off
    };
    for (const Case& c : cases) {
        TextFileWriter out;
        WriteSettingsText(out, s, SettingsWrite{false, QStringLiteral("Party & more"), c.mask, false});
        QStringList lines = QString::fromUtf8(out.Bytes()).split(QStringLiteral("\r\n"));
        lines.removeLast();
        EXPECT_EQ(lines, c.lines);
    }
    // The full set never carries the name, and FailSave only with group 1 and a sound choice.
    s.OutputMode = 2;
    TextFileWriter full, preset;
    WriteSettingsText(full, s, SettingsWrite{false, QStringLiteral("x"), QString(), true});
    WriteSettingsText(preset, s,
                      SettingsWrite{false, QStringLiteral("x"), SettingsGroups::Only({3, 8}), false});
    EXPECT_FALSE(full.Bytes().contains("Name="));
    EXPECT_TRUE(full.Bytes().contains("\r\nFailSave\r\nFollowSong=1\r\n"));
    EXPECT_TRUE(full.Bytes().contains("ShowSpectrum=1")); // xSpectrum or-ed in
    EXPECT_EQ(preset.Bytes(), "AlwaysShowTitle=0\r\nFading=1\r\n");
}

TEST_F(SettingsWriting, TextsAreWrittenAsUtf8) {
    ASSERT_TRUE(Start());
    p().settingsFile.SaveSettings(false, QStringLiteral("ps0"), QStringLiteral("Müsik »Nacht«"),
                                  SettingsGroups::Only({2}), false);
    EXPECT_EQ(ReadBytes(AppPath(QStringLiteral("velloria.ps0"))),
              "Name=M\xC3\xBCsik \xC2\xBBNacht\xC2\xAB\r\n");
}

TEST_F(SettingsWriting, TheExitWritesUnlessASwitchForbidsIt) {
    struct Case {
        const char* sw;
        bool written;
    };
    for (const Case c : {Case{"", true},
                         {"/NOFAILSAVE", false},
                         {"/nofailsave", false},
                         {"/NOSAVESETTINGS", false},
                         {"/KIOSK", false},
                         {"/VOLUME", true}}) {
        SCOPED_TRACE(c.sw);
        FreshPlayer();
        WriteFile(QStringLiteral("velloria.ini"), "OutputMode=3\r\n");
        ASSERT_TRUE(Start(QStringList{QLatin1String(c.sw)}));
        const QByteArray atStart = ReadBytes(IniPath());
        p().settingsFile.SaveSettingsAtExit();
        if (c.written)
            EXPECT_EQ(ReadCrLfLines(IniPath()), DefaultSettingsLines({"OutputMode=3", "ShowSongTitles=0"}));
        else
            EXPECT_EQ(ReadBytes(IniPath()), atStart);
    }
}

TEST_F(SettingsWriting, ASwitchThatKeepsTheAnalyzerOffLeavesTheStoredSpectrumSettingAlone) {
    struct Case {
        const char* file;
        QStringList args;
        int command; // sent while the player runs, 0 for none
        const char* stored;
    } cases[] = {
        {"ShowSpectrum=1\r\n", {"/NOSPECTRUM"}, 0, "ShowSpectrum=1"},
        {"ShowSpectrum=0\r\n", {"/NOSPECTRUM"}, 0, "ShowSpectrum=0"},
        {"ShowSpectrum=0\r\n", {"/NOSPECTRUM"}, 421, "ShowSpectrum=0"},
        {"ShowSpectrum=1\r\n", {}, 0, "ShowSpectrum=1"},
        {"ShowSpectrum=1\r\n", {}, 422, "ShowSpectrum=0"}, // the user's own choice is stored
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.file << c.args.join(' ').toStdString() << " " << c.command);
        WriteFile(QStringLiteral("velloria.ini"), c.file);
        FreshPlayer();
        ASSERT_TRUE(Start(c.args));
        if (c.command) p().commands.DoCommand(c.command, 0);
        p().settingsFile.SaveSettingsAtExit();
        EXPECT_TRUE(ReadCrLfLines(IniPath()).contains(QLatin1String(c.stored)));
    }
}
