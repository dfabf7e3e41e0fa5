// Bringing the sound engine up, its version and device texts, the restart that keeps the song
// going, and the real library file missing and coming back.
#include "base/TextTable.h"
#include "playback/SoundLibraryLoader.h"
#include "support/PlaybackFixture.h"
#include "support/QtPrinters.h"
#include "velloria/SoundLibrary.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <dlfcn.h>
#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// Compares the call texts that a recording engine collects with the state the player ends up in,
// first for InitSound, then for OutputChange, which closes the engine, starts it again and picks
// the song up where its kind allows. Results and DriverNames preset what the engine answers, and
// Clear drops earlier calls so that counts and lists cover one step. The later fixtures turn to
// the real library file, looked up in a folder or through VELLORIA_SOUNDLIB. They unset that
// variable first, because it can supply an engine even when the folder is empty.
class SoundSetupTest : public PlaybackFixture {};

// 3.62 has a text of its own, with 130 just below it, while 3.63 and 3.75 share 132. The number
// has to appear with two decimals although a float such as 3.61f is not exact.
TEST_F(SoundSetupTest, VersionTextDependsOnTheVersion) {
    struct Case {
        float version;
        int text;
        const char* shown;
    } cases[] = {{3.61f, 130, "3.61"}, {3.62f, 131, "3.62"}, {3.63f, 132, "3.63"}, {3.75f, 132, "3.75"}};
    for (const Case& c : cases)
        EXPECT_EQ(SoundSetup::VersionText(c.version), Text(c.text, QLatin1String(c.shown))) << c.shown;
}

TEST_F(SoundSetupTest, InitSoundShowsTheVersionSetsTheOutputUpAndWaitsASecond) {
    // The engine receives the setting less one: 0 goes out as -1 and 4 as 3.
    struct Case {
        int outputMode, passed;
    } cases[] = {{0, -1}, {4, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outputMode);
        sound.Clear();
        sound.Version = 3.62f;
        p().settings.OutputMode = c.outputMode;
        p().settings.SoundCard = 1;
        const int start = clock.Hundredths();
        ASSERT_TRUE(p().sound.InitSound(true));
        EXPECT_EQ(view.SplashStatus.last(), Text(131, QStringLiteral("3.62")));
        // The whole list is compared, order included, so output, window, driver and buffer size
        // all have to be set before FSOUND_Init.
        std::vector<std::string> expected{
            "FSOUND_GetVersion()",       "FSOUND_SetOutput(" + std::to_string(c.passed) + ")",
            "FSOUND_SetHWND(0)",         "FSOUND_SetDriver(1)",
            "FSOUND_SetBufferSize(400)", "FSOUND_Init(44001,256,2)"};
        // Autodetect asks which output it found.
        if (c.outputMode == 0) expected.push_back("FSOUND_GetOutput()");
        EXPECT_EQ(sound.CallsStartingWith("FSOUND_"), expected);
        EXPECT_GE(clock.Hundredths() - start, 100);
    }
}

// Autodetect that found no sound device plays to no output: the user hears of it once, not at every
// restart, and not for the null output chosen on purpose.
TEST_F(SoundSetupTest, AutodetectWithoutADeviceSaysSoOnce) {
    sound.Results["FSOUND_GetOutput"] = velloria::OutputNull;
    p().settings.OutputMode = 0;
    ASSERT_TRUE(p().sound.InitSound(true));
    EXPECT_TRUE(p().sound.NoDevice());
    EXPECT_EQ(p().window.Get(Control::eText).Caption, Text(518));
    // Emptied by hand, so that a second message from the next InitSound would show up.
    p().window.SetCaption(Control::eText, InfoText, QString());
    p().sound.InitSound(false);
    EXPECT_TRUE(p().window.Get(Control::eText).Caption.isEmpty()); // once
    // The preset answer is still the null output and only the setting differs, so NoDevice has to
    // depend on autodetect as well as on what the engine reports.
    p().settings.OutputMode = 1;
    p().sound.InitSound(false);
    EXPECT_FALSE(p().sound.NoDevice());
}

TEST_F(SoundSetupTest, InitSoundRestartsARunningSpectrum) {
    p().spectrum.Running = true;
    p().sound.InitSound(false);
    EXPECT_TRUE(clock.TimerRunning(SpectrumTimerId));
    EXPECT_EQ(Count("FSOUND_DSP_SetActive"), 1);
    EXPECT_EQ(Count("FSOUND_GetVersion"), 0);
}

TEST_F(SoundSetupTest, DeviceListNamesDevicesWithoutNames) {
    // The first device without a name gets a text of its own, a later one gets its number counted
    // from 1 (index 2 shows 3), and a name of 300 characters is cut to 255. With no devices the
    // list is disabled and holds a single text.
    sound.DriverNames = {"", "USB headset", "", std::string(300, 'x')};
    SoundSetup::DeviceList list = p().sound.FillDeviceList();
    EXPECT_TRUE(list.enabled);
    ASSERT_EQ(list.names.size(), 4);
    EXPECT_EQ(list.names[0], Text(516));
    EXPECT_EQ(list.names[1], QStringLiteral("USB headset"));
    EXPECT_EQ(list.names[2], Text(517, QStringLiteral("3")));
    EXPECT_EQ(list.names[3].size(), 255);

    sound.DriverNames.clear();
    list = p().sound.FillDeviceList();
    EXPECT_FALSE(list.enabled);
    EXPECT_EQ(list.names, QStringList{Text(515)});
}

class OutputChangeTest : public SoundSetupTest {
protected:
    void SetUp() override {
        p().settings.Volume = 120;
        p().settings.Fading = true;
        // One entry of each kind, at 0, 1 and 2, because each resumes differently: a stream by
        // time, a module by order, a CD track from its beginning.
        AddStream("a.mp3", 200000);
        AddModule("b.xm", 20);
        AddCdTrack('D', 4, 200000);
        StartClock();
    }
    // Index of the first call starting with `prefix` after the restart's FSOUND_Close.
    std::vector<std::string> CallsAfterClose() const {
        // The slice starts with the FSOUND_Close entry itself and is empty if the engine was not
        // closed, so what the tests find in it was called by the restart and not by the fade
        // before it.
        const auto close = std::find(sound.Calls.begin(), sound.Calls.end(), "FSOUND_Close()");
        return {close, sound.Calls.end()};
    }
};

TEST_F(OutputChangeTest, APausedSongEndsStopped) {
    PlayEntry(0);
    RunSeconds(10);
    p().songControl.TogglePause();
    sound.Clear();
    p().sound.OutputChange();
    const PlayState& s = p().play;
    EXPECT_FALSE(s.Playing);
    EXPECT_FALSE(s.Paused);
    EXPECT_FALSE(s.AutoPlayArmed);
    EXPECT_EQ(s.SongKind, NoSong);
    EXPECT_EQ(Count("FSOUND_Stream_OpenFile"), 0);
    EXPECT_EQ(Count("FSOUND_Init"), 1);
    // Both guards have to be released again: the volume menu ignores clicks while Busy is set, and
    // the volume bar does so while Working is set.
    EXPECT_FALSE(p().guards.Busy);
    EXPECT_FALSE(p().guards.Working);
}

TEST_F(OutputChangeTest, AStreamResumesAtItsMillisecondSilentThenFadingIn) {
    PlayEntry(0);
    RunSeconds(30);
    const int position = sound.FSOUND_Stream_GetTime(p().play.SongHandle);
    sound.Clear();
    p().sound.OutputChange();
    const std::vector<std::string> after = CallsAfterClose();
    ASSERT_FALSE(after.empty());
    // Handle and channel are read after the restart because they have to be those of the reopened
    // stream, whereas the position was read before it.
    const int stream = p().play.SongHandle;
    const std::string c = std::to_string(Channel());
    EXPECT_NE(std::find(after.begin(), after.end(), "FSOUND_SetVolume(" + c + ",0)"), after.end())
        << "starts silent";
    EXPECT_NE(
        std::find(after.begin(), after.end(),
                  "FSOUND_Stream_SetTime(" + std::to_string(stream) + "," + std::to_string(position) + ")"),
        after.end());
    EXPECT_EQ(LastArgs(LevelCall(Channel())).back(), 120);
    EXPECT_TRUE(p().play.Playing);
    EXPECT_TRUE(sound.ChannelPlaying(Channel()));
    // The old song faded out before the engine closed.
    EXPECT_EQ(Count("FSOUND_Stream_Close"), 1);
}

TEST_F(OutputChangeTest, AModuleResumesAtItsOrderAndACdTrackFromItsStart) {
    PlayEntry(1);
    RunSeconds(35); // order 3
    sound.Clear();
    p().sound.OutputChange();
    std::vector<std::string> after = CallsAfterClose();
    EXPECT_NE(std::find(after.begin(), after.end(),
                        "FMUSIC_SetOrder(" + std::to_string(p().play.SongHandle) + ",3)"),
              after.end());
    EXPECT_EQ(p().play.SongKind, ModuleKind);

    p().playlist.CurrentEntry = 2;
    p().songControl.OpenSong();
    RunSeconds(20);
    sound.Clear();
    p().sound.OutputChange();
    after = CallsAfterClose();
    EXPECT_NE(std::find(after.begin(), after.end(), "FSOUND_CD_Play(D,4)"), after.end());
    // The track had played for 20 seconds, yet no time may be set on it. Matching by prefix
    // catches such a call whatever its arguments.
    EXPECT_EQ(
        std::count_if(after.begin(), after.end(),
                      [](const std::string& call) { return call.rfind("FSOUND_CD_SetTrackTime", 0) == 0; }),
        0);
    EXPECT_EQ(p().play.SongKind, CdKind);
}

TEST_F(OutputChangeTest, ASongThatCannotBeReopenedLeavesPlaybackStopped) {
    PlayEntry(0);
    RunSeconds(5);
    p().playlist.NextPath = MusicPath(QStringLiteral("b.xm"));
    p().playlist.NextEntry = 1;
    // A handle of 0 makes the reopening fail. The play-next mark is set beforehand so that its
    // clearing can be seen.
    sound.Results["FSOUND_Stream_OpenFile"] = 0;
    p().sound.OutputChange();
    EXPECT_FALSE(p().play.Playing);
    EXPECT_TRUE(p().playlist.NextPath.isEmpty()) << "the play-next mark is cleared";
    EXPECT_EQ(p().playlist.EntryCount(), 3) << "a failure while restarting removes nothing";
}

// The real library file: missing beside the executable, then back.
QString BuiltEngine() {
    return qEnvironmentVariable("VELLORIA_BIN") + QStringLiteral("/libvelloria_sound.so");
}

// Whether the built engine library hands out an engine.
bool EngineAvailable() {
    // RTLD_NOW resolves all functions at once, so a library with unmet references already gives a
    // null handle here.
    void* handle = dlopen(QFile::encodeName(BuiltEngine()).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return false;
    auto entry = reinterpret_cast<VelloriaSoundEntryPoint>(dlsym(handle, "velloria_sound_library"));
    // The library stays loaded, as in the player: its libraries keep what they set up when loaded.
    return entry && entry(VelloriaSoundInterfaceLevel);
}

// Keeps VELLORIA_SOUNDLIB unset for a test and puts it back afterwards.
class WithoutLibraryOverride {
public:
    // The initializer saves the value before the body unsets it. The environment belongs to the
    // whole process, so without the destructor the change would reach later tests. An empty saved
    // value counts as unset.
    WithoutLibraryOverride() : saved_(qgetenv("VELLORIA_SOUNDLIB")) { qunsetenv("VELLORIA_SOUNDLIB"); }
    ~WithoutLibraryOverride() {
        if (saved_.isEmpty())
            qunsetenv("VELLORIA_SOUNDLIB");
        else
            qputenv("VELLORIA_SOUNDLIB", saved_);
    }

private:
    QByteArray saved_;
};

class LibraryFileTest : public ::testing::Test {
protected:
    // GoogleTest builds the fixture anew for each test, so the variable is gone before the body
    // runs and is put back afterwards, even when the test sets it itself.
    WithoutLibraryOverride noOverride_;
};

TEST_F(LibraryFileTest, AFolderWithoutTheLibraryLoadsNothing) {
    QTemporaryDir empty;
    SoundLibraryLoader loader;
    EXPECT_EQ(loader.Load(empty.path()), nullptr);
    EXPECT_FALSE(loader.Error().isEmpty());
}

TEST_F(LibraryFileTest, TheOverrideLoadsTheBuiltEngine) {
    ASSERT_TRUE(EngineAvailable());
    QTemporaryDir empty;
    qputenv("VELLORIA_SOUNDLIB", QFile::encodeName(BuiltEngine()));
    SoundLibraryLoader loader;
    EXPECT_NE(loader.Load(empty.path()), nullptr) << loader.Error().toStdString();
}

class StartupLibraryTest : public PlayerFixture {
protected:
    void SetUp() override {
        // With no library handed in, Start has to load one from LibraryFolder, which holds none
        // until a test copies it there.
        player->sound.UseLibrary(nullptr);
        player->sound.LibraryFolder = dir.path();
    }
    void TearDown() override {
        if (auto* engine = player->sound.Library()) engine->FSOUND_Close();
    }
    WithoutLibraryOverride noOverride_;
};

TEST_F(StartupLibraryTest, TheFailureSaveKeepsTheSpectrumSettingAsRead) {
    // Both values are tried, since a save that wrote one fixed value would pass with the other
    // left out.
    for (const char* stored : {"ShowSpectrum=1", "ShowSpectrum=0"}) {
        SCOPED_TRACE(stored);
        WriteFile(QStringLiteral("velloria.ini"), QByteArray(stored) + "\r\nVolume=77\r\n");
        player = std::make_unique<Player>(clock, view);
        player->sound.LibraryFolder = dir.path();
        EXPECT_FALSE(Start());
        QFile ini(AppPath(QStringLiteral("velloria.ini")));
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        const QByteArray saved = ini.readAll();
        // The stored line opens the file written above, with no line break before it. Finding one
        // there shows that the file was written anew, and the break after it keeps a longer value
        // from matching.
        EXPECT_TRUE(saved.contains(QByteArray("\r\n") + stored + "\r\n")) << saved.constData();
        EXPECT_TRUE(saved.contains("\r\nVolume=77\r\n")) << "the failure path did save";
    }
}

TEST_F(StartupLibraryTest, RetryWorksOnceTheLibraryFileIsBack) {
    EXPECT_FALSE(Start());
    EXPECT_TRUE(view.SplashFailure);
    ASSERT_TRUE(EngineAvailable());
    // The file comes back beside the executable; Retry loads the main window anew.
    ASSERT_TRUE(QFile::copy(BuiltEngine(), dir.filePath(QLatin1String(SoundLibraryLoader::LibraryFileName))));
    player = std::make_unique<Player>(clock, view);
    player->sound.LibraryFolder = dir.path();
    EXPECT_TRUE(Start());
    ASSERT_NE(p().sound.Library(), nullptr);
}

} // namespace
