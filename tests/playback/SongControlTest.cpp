// Opening, starting, pausing, stopping and seeking songs of each kind, on the recording library.
#include "base/TextTable.h"
#include "support/PlaybackFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Cases that match sound.Calls with ElementsAre fix the exact order and number of engine calls, so
// a call added, moved or given another argument in the player fails them. Calling sound.Clear()
// before a step keeps the calls of the setup out of the list.
class SongControlTest : public PlaybackFixture {
protected:
    // With fading off, each level appears in the call lists as the plain volume of 200 and no
    // steps of a fade come between. Cases about fading switch it on themselves.
    void SetUp() override {
        p().settings.Volume = 200;
        p().settings.Fading = false;
    }
    // OpenSong takes the entry from CurrentEntry, so that is set first. Playing is left alone: a
    // case that wants the engine used must set it before calling this, or the song is only
    // selected.
    bool Open(int entry) {
        p().playlist.CurrentEntry = entry;
        return p().songControl.OpenSong();
    }
};

TEST_F(SongControlTest, EntryFileNameIsThePartAfterTheLastSlash) {
    EXPECT_EQ(
        SongControl::EntryFileName(Playlist::MakeRecord(StreamSong, false, QStringLiteral("/a/b/c.mp3"))),
        QStringLiteral("c.mp3"));
    EXPECT_EQ(
        SongControl::EntryFileName(Playlist::MakeRecord(CdTrack, false, QStringLiteral("D:/Track07.cda"))),
        QStringLiteral("Track07.cda"));
    // A path without a slash comes back whole.
    EXPECT_EQ(SongControl::EntryFileName(Playlist::MakeRecord(StreamSong, false, QStringLiteral("x.wav"))),
              QStringLiteral("x.wav"));
}

TEST_F(SongControlTest, AStreamOpensPausedGetsItsLevelThenPlays) {
    const QString path = AddStream("song.mp3", 100000);
    p().play.Playing = true;
    ASSERT_TRUE(Open(0));
    // The last argument of PlayEx starts the channel paused, the level follows, and only then is
    // the pause lifted, so nothing is heard at a wrong level. The flags 139264 are 8192 plus
    // 131072, the accurate flag that drops out when CheckAccurateStreams is 0.
    EXPECT_THAT(sound.Calls, ElementsAre("FSOUND_Stream_OpenFile(\"/music/song.mp3\",139264,0)",
                                         "FSOUND_Stream_GetLengthMs(1)", "FSOUND_Stream_PlayEx(-1,1,0,1)",
                                         "FSOUND_SetVolume(2,200)", "FSOUND_SetPaused(2,0)"));
    const PlayState& s = p().play;
    EXPECT_EQ(s.SongKind, StreamKind);
    EXPECT_EQ(s.SongLength, 100000);
    EXPECT_EQ(s.ShownPosition, -1);
    EXPECT_EQ(s.SongStartTime, clock.Hundredths());
    EXPECT_EQ(s.SongName, QStringLiteral("song.mp3"));
    EXPECT_EQ(s.SongTitle, QStringLiteral("song.mp3"));
    EXPECT_EQ(s.SongPath, path);
    EXPECT_EQ(p().window.Get(Control::eLabel, TitleLabel).Caption, QStringLiteral(" song.mp3"));
    EXPECT_EQ(p().history.HistoryCount(), 1);
    EXPECT_EQ(p().playlist.ListIndex(), 0) << "FollowSong selects the row";
}

TEST_F(SongControlTest, AccurateStreamsOffOpensWithoutTheAccurateFlag) {
    AddStream("song.ogg", 1000);
    p().settings.CheckAccurateStreams = 0;
    p().play.Playing = true;
    Open(0);
    EXPECT_EQ(sound.Calls.front(), "FSOUND_Stream_OpenFile(\"/music/song.ogg\",8192,0)");
}

TEST_F(SongControlTest, AModuleLoopsOnlyInRepeatSingle) {
    AddModule("tune.xm", 12);
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // Each round compares the whole call list, so the calls of the round before must go.
        sound.Clear();
        p().settings.RepeatMode = mode;
        p().play.Playing = true;
        ASSERT_TRUE(Open(0));
        // The handle is read back, not assumed, because the module is loaded anew in each round.
        const int h = p().play.SongHandle;
        const std::string H = std::to_string(h);
        // Looping is first switched off and then set from the repeat mode as the last call, so
        // mode 0 ends with 1 and mode 1 with 0.
        EXPECT_THAT(sound.Calls,
                    ElementsAre("FMUSIC_LoadSong(\"/music/tune.xm\")", "FMUSIC_GetNumOrders(" + H + ")",
                                "FMUSIC_SetLooping(" + H + ",0)", "FMUSIC_SetMasterVolume(" + H + ",200)",
                                "FMUSIC_PlaySong(" + H + ")", "FMUSIC_SetMasterVolume(" + H + ",200)",
                                "FMUSIC_SetLooping(" + H + "," + (mode == 0 ? "1" : "0") + ")"));
        // The length of a module is its number of orders, not milliseconds as for a stream.
        EXPECT_EQ(p().play.SongLength, 12);
        // Stopping here lets the second round open its module with no song loaded, so no calls for
        // ending an old one enter its list.
        p().songControl.StopSong(false, false);
    }
}

TEST_F(SongControlTest, ACdTrackPlaysItsTrackOnItsDriveOnce) {
    // The drive is given in lower case, while the engine calls are expected with a capital D.
    AddCdTrack('d', 7, 180000);
    p().play.Playing = true;
    ASSERT_TRUE(Open(0));
    EXPECT_THAT(sound.Calls, ElementsAre("FSOUND_CD_SetVolume(D,200)", "FSOUND_CD_Play(D,7)",
                                         "FSOUND_CD_GetTrackLength(D,7)", "FSOUND_CD_SetVolume(D,200)",
                                         "FSOUND_CD_SetPlayMode(D,1)"));
    EXPECT_EQ(p().play.SongKind, CdKind);
    EXPECT_EQ(p().play.SongName, QStringLiteral("CD Audio Track 07"));
}

TEST_F(SongControlTest, UnplayableEntriesAreRefusedWithoutTouchingTheEngine) {
    AddHeader("music");
    AddEntry(CdTrack, QStringLiteral("D:/Track00.cda"), QStringLiteral("    CD Audio Track 00"));
    AddEntry(TextEntry, QString(), QStringLiteral("just text"));
    // Playing is set so that the refusal comes from the entries themselves: while stopped, no
    // entry would reach the engine anyway.
    p().play.Playing = true;
    // Entry 0 is the header, 1 the track numbered 00 and 2 the plain text.
    for (int entry : {0, 1, 2})
        EXPECT_FALSE(Open(entry)) << entry;
    EXPECT_THAT(sound.Calls, IsEmpty());
    EXPECT_EQ(p().play.SongKind, NoSong);
}

TEST_F(SongControlTest, AMidiFileOpensAsAModule) {
    AddModule("song.midi", 4);
    p().play.Playing = true;
    EXPECT_TRUE(Open(0));
    EXPECT_EQ(p().play.SongKind, ModuleKind);
    EXPECT_EQ(p().play.SongLength, 4);
}

TEST_F(SongControlTest, WhileStoppedOpeningOnlySelectsTheSong) {
    AddStream("one.wav", 1000);
    AddCdTrack('E', 3, 1000);
    // Playing is still false here, so success means only that title and caption were set: SongKind
    // stays NoSong and no engine call is made.
    EXPECT_TRUE(Open(0));
    EXPECT_THAT(sound.Calls, IsEmpty());
    EXPECT_EQ(p().play.SongTitle, QStringLiteral("one.wav"));
    EXPECT_EQ(p().play.SongKind, NoSong);
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(p().window.Get(Control::eLabel, TitleLabel).Caption, QStringLiteral(" CD Audio Track 03"));
    EXPECT_THAT(sound.Calls, IsEmpty());
}

TEST_F(SongControlTest, AStreamThatCannotBeOpenedIsHandedToTheMissingFileCheck) {
    AddHeader("music");
    const QString gone = AddStream("gone.mp3", 1000);
    AddStream("there.mp3", 1000);
    // The recording library refuses to open this path, which stands for a file that has gone.
    sound.Unopenable.insert(gone.toStdString());
    p().play.Playing = true;
    EXPECT_FALSE(Open(1));
    EXPECT_EQ(p().playlist.EntryCount(), 2) << "the missing file's entry was removed";
    // The header keeps row 0, so removing row 1 moves there.mp3 up from row 2.
    EXPECT_EQ(p().playlist.Path(1), MusicPath(QStringLiteral("there.mp3")));
}

TEST_F(SongControlTest, PlayRestartsALoadedStreamFromItsBeginning) {
    AddStream("a.wav", 100000);
    PlayEntry(0);
    // The position must have moved on, or the check for 0 at the end would prove nothing.
    RunSeconds(30);
    sound.Clear();
    const int stream = p().play.SongHandle;
    p().songControl.PlaySong();
    // The loaded stream is stopped and played again under the same handle; there is no second
    // OpenFile.
    EXPECT_THAT(sound.Calls, ElementsAre("FSOUND_Stream_Stop(" + std::to_string(stream) + ")",
                                         "FSOUND_Stream_PlayEx(-1," + std::to_string(stream) + ",0,1)",
                                         "FSOUND_SetVolume(" + std::to_string(Channel()) + ",200)",
                                         "FSOUND_SetPaused(" + std::to_string(Channel()) + ",0)"));
    EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), 0);
}

TEST_F(SongControlTest, PauseFadesOutThenPausesAndResumeUnpausesThenFadesIn) {
    AddStream("a.wav", 100000);
    p().settings.Fading = true;
    // A fade moves in steps of 12, so a volume of 24 gives just the three levels 24, 12 and 0.
    p().settings.Volume = 24;
    PlayEntry(0);
    const int channel = Channel();
    sound.Clear();
    p().songControl.TogglePause();
    EXPECT_TRUE(p().play.Paused);
    // A paused song has no start time. Resuming sets it to the current time, which is why a skip
    // limit counts from the last resume.
    EXPECT_EQ(p().play.SongStartTime, -1);
    const std::string c = std::to_string(channel);
    EXPECT_THAT(sound.Calls, ElementsAre("FSOUND_SetVolume(" + c + ",24)", "FSOUND_SetVolume(" + c + ",12)",
                                         "FSOUND_SetVolume(" + c + ",0)", "FSOUND_SetPaused(" + c + ",1)"));
    sound.Clear();
    p().songControl.PlayControl(); // the play control resumes a paused song
    EXPECT_FALSE(p().play.Paused);
    EXPECT_EQ(p().play.SongStartTime, clock.Hundredths());
    // The fade-in ends at the volume, and the resume sets it once more.
    EXPECT_THAT(sound.Calls, ElementsAre("FSOUND_SetPaused(" + c + ",0)", "FSOUND_SetVolume(" + c + ",0)",
                                         "FSOUND_SetVolume(" + c + ",12)", "FSOUND_SetVolume(" + c + ",24)",
                                         "FSOUND_SetVolume(" + c + ",24)", "FSOUND_SetVolume(" + c + ",24)"));
}

TEST_F(SongControlTest, StoppingAStreamClearsTheInformationAreaAndAModuleKeepsIt) {
    AddStream("a.wav", 1000);
    AddModule("b.mod", 4);
    for (int entry : {0, 1}) {
        PlayEntry(entry);
        // Fills the information area by hand, so that it shows whether the stop cleared it (entry
        // 0, the stream) or left it (entry 1, the module).
        p().window.SetCaption(Control::eText, InfoText, QStringLiteral("Module name"));
        p().window.SetToolTip(Control::eLabel, TitleLabel, QString());
        p().songControl.StopSong(false, false);
        EXPECT_EQ(p().window.Get(Control::eText).Caption.isEmpty(), entry == 0) << entry;
        EXPECT_EQ(p().play.SongKind, NoSong);
        EXPECT_EQ(p().play.SongTitle, Text(0));
        EXPECT_TRUE(p().window.Get(Control::eLabel, TitleLabel).Caption.isEmpty());
        p().play.Playing = false;
    }
    EXPECT_EQ(p().window.Get(Control::eImage, FormatImage).Picture, 220);
    EXPECT_EQ(p().window.Get(Control::eImage, FormatImage).ToolTip, Text(92));
}

TEST_F(SongControlTest, StoppingACdTrackLeavesTheDriveAtTheVolume) {
    AddCdTrack('D', 2, 1000);
    PlayEntry(0);
    sound.Clear();
    p().songControl.StopSong(false, false);
    // The volume is set after the stop, so the drive is left at the user's level.
    EXPECT_THAT(sound.Calls, ElementsAre("FSOUND_CD_Stop(D)", "FSOUND_CD_SetVolume(D,200)"));
}

TEST_F(SongControlTest, SeekStepsASixteenthAndNeverPastTheEnd) {
    AddStream("a.wav", 100000);
    PlayEntry(0);
    const int stream = p().play.SongHandle;
    struct Case {
        // A step is 100000 / 16 = 6250. Forward from 95000 would reach 101250, past the end, so
        // the position stays as it is; back from 3000 would be negative and becomes 0.
        int at, direction, expected;
    } cases[] = {{50000, +1, 56250}, {95000, +1, 95000}, {3000, -1, 0}, {6250, -1, 0}, {99999, -1, 93749}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        clock.Advance(20); // past the debounce of the previous step
        sound.FSOUND_Stream_SetTime(stream, c.at);
        p().songControl.SeekStep(c.direction);
        EXPECT_EQ(sound.FSOUND_Stream_GetTime(stream), c.expected);
    }
}

TEST_F(SongControlTest, ASecondSeekWithinTwoTenthsIsIgnored) {
    AddStream("a.wav", 160000);
    PlayEntry(0);
    clock.Advance(20);
    p().songControl.SeekStep(+1);
    clock.Advance(10);
    p().songControl.SeekStep(+1);
    EXPECT_EQ(Count("FSOUND_Stream_SetTime"), 1);
    clock.Advance(10);
    // This step comes 20 hundredths after the first one but only 10 after the ignored one. It is
    // accepted, so an ignored step does not start the wait again.
    p().songControl.SeekStep(+1);
    EXPECT_EQ(Count("FSOUND_Stream_SetTime"), 2);
}

TEST_F(SongControlTest, ModulesSeekByOrderAndTheBarByItsWidth) {
    AddModule("a.s3m", 12);
    PlayEntry(0);
    clock.Advance(20);
    p().songControl.SeekStep(+1);
    // A sixteenth of 12 orders is less than one, yet the step still moves by a whole order.
    EXPECT_EQ(LastArgs("FMUSIC_SetOrder"), std::vector<int>{1});
    // The bar is 361 pixels: a click at 180 is order 12 x 180 / 361 = 5.98, rounded.
    p().songControl.PositionBarClick(180);
    EXPECT_EQ(LastArgs("FMUSIC_SetOrder").back(), 6);
    // Orders run from 0 to 11, so 12 is already outside and the count stays at the two earlier
    // seeks.
    p().songControl.SeekTo(12);
    p().songControl.SeekTo(-1);
    EXPECT_EQ(Count("FMUSIC_SetOrder"), 2) << "positions outside the song are ignored";
}

TEST_F(SongControlTest, RepeatModeShowsInLabelMenusAndModuleLooping) {
    AddModule("a.xm", 4);
    PlayEntry(0);
    const WindowState& w = p().window;
    const char* labels[] = {"1", "123", "213"};
    for (int mode : {2, 0, 1}) {
        SCOPED_TRACE(mode);
        sound.Clear();
        p().settings.RepeatMode = mode;
        p().songControl.ApplyRepeatMode();
        EXPECT_EQ(w.Get(Control::eLabel, RepeatModeLabel).Caption, QLatin1String(labels[mode]));
        EXPECT_EQ(w.Get(Control::eLabel, RepeatModeLabel).ToolTip, Text(391 + mode));
        // In each of the three menus exactly one of three neighbouring items is checked, the one
        // at the offset of the mode.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(w.Menu(QStringLiteral("mCMenu"), 7 + i).Checked, i == mode);
            EXPECT_EQ(w.Menu(QStringLiteral("mIMenu"), 11 + i).Checked, i == mode);
            EXPECT_EQ(w.Menu(QStringLiteral("mMRepeat"), i).Checked, i == mode);
        }
        // These four items are disabled in repeat single (mode 0) and enabled in the other two
        // modes.
        for (auto [menu, index] : {std::pair{"mOMenu", 6}, {"mIOptions", 3}, {"mOMenu", 9}, {"mIOptions", 6}})
            EXPECT_EQ(w.Menu(QLatin1String(menu), index).Enabled, mode != 0);
        EXPECT_EQ(LastArgs("FMUSIC_SetLooping"), std::vector<int>{mode == 0 ? 1 : 0});
    }
    // With a song queued the module does not loop, even in repeat single.
    p().settings.RepeatMode = 0;
    // A looping module never ends, so the queued song would never get its turn.
    p().playlist.NextPath = QStringLiteral("/music/other.xm");
    sound.Clear();
    p().songControl.ApplyRepeatMode();
    EXPECT_EQ(LastArgs("FMUSIC_SetLooping"), std::vector<int>{0});
}

TEST_F(SongControlTest, WithFadingAChangeWhilePlayingShowsTheTitleFadesOutAndOpensAtTheNextTick) {
    AddStream("a.wav", 100000);
    AddStream("b.wav", 100000);
    p().settings.Fading = true;
    // The clock must run, because the new song is opened by a tick and not by OpenSong itself.
    StartClock();
    PlayEntry(0);
    const int old = Channel();
    QString shownDuringFade;
    // The fade lets events run between its steps, so this hook sees the caption while the old song
    // is still sounding.
    clock.OnDoEvents = [&] {
        if (p().guards.FadeBusy) shownDuringFade = p().window.Get(Control::eLabel, TitleLabel).Caption;
    };
    p().playlist.CurrentEntry = 1;
    ASSERT_TRUE(p().songControl.OpenSong({.fadeOld = true}));
    clock.OnDoEvents = nullptr;
    // OpenSong has returned true with b.wav not yet opened; state 2 is what the next tick finds,
    // and it sets it back to 0 once the song is open.
    EXPECT_EQ(p().guards.SwitchState, 2);
    EXPECT_EQ(shownDuringFade, QStringLiteral(" b.wav"));
    // Going down from 200 in steps of 12, the last level set is 200 - 16 x 12 = 8, not 0.
    EXPECT_EQ(LastArgs(LevelCall(old)).back(), 200 % 12) << "faded out";
    EXPECT_EQ(Count("FSOUND_Stream_OpenFile(\"/music/b.wav\""), 0);
    RunSeconds(1);
    EXPECT_EQ(p().guards.SwitchState, 0);
    EXPECT_EQ(Count("FSOUND_Stream_OpenFile(\"/music/b.wav\""), 1);
    EXPECT_EQ(p().play.SongName, QStringLiteral("b.wav"));
}

TEST_F(SongControlTest, MiniDisplayShowsNewSongsOnlyWhileHiddenWithAlwaysShowTitle) {
    AddStream("a.wav", 1000);
    AddStream("b.wav", 1000);
    p().settings.AlwaysShowTitle = true;
    PlayEntry(0);
    EXPECT_FALSE(p().miniDisplay.Visible) << "the window is shown";
    // Only the state of the window changes between the two songs, so that alone makes the display
    // appear.
    view.Shown = WindowShow::Minimized;
    p().playlist.CurrentEntry = 1;
    p().songControl.OpenSong();
    EXPECT_TRUE(p().miniDisplay.Visible);
    // The text has no leading space, unlike the caption of the title label.
    EXPECT_EQ(p().miniDisplay.Text, QStringLiteral("b.wav"));
}

} // namespace
