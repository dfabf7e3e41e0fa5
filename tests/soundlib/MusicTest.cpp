// Modules (MOD, S3M) through libopenmpt and MIDI songs through FluidSynth: orders, order seeks,
// looping or ending, time and name.
#include "EngineTest.h"

#include <functional>

namespace {

struct ModuleKind {
    const char* name;
    std::function<void(const std::string&, const fixtures::Module&)> write;
};

// The name serves both as file extension and as test name suffix, so it must stay a plain
// alphanumeric word.
const ModuleKind moduleKinds[] = {{"mod", fixtures::writeMod}, {"s3m", fixtures::writeS3m}};

// EngineTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ModuleTest : public EngineTest, public ::testing::WithParamInterface<ModuleKind> {
protected:
    // A 5-order module of 64 rows at speed 1: 1.28 s per order.
    int load(bool loopBack = false) {
        module.orders = 5;
        module.speed = 1;
        module.name = "Orders and ends";
        module.loopBack = loopBack;
        const auto path = dir.path(std::string("song.") + GetParam().name);
        GetParam().write(path, module);
        const int song = sound.FMUSIC_LoadSong(path.c_str());
        EXPECT_NE(song, 0) << path;
        return song;
    }
    // Reads the module as load() filled it in, so call load() first. The figures below take an
    // order as 1280 ms and the whole song as 6400 ms.
    int orderMs() const { return static_cast<int>(fixtures::orderSeconds(module) * 1000); }
    fixtures::Module module;
};

TEST_P(ModuleTest, ReportsItsOrdersNameAndPlays) {
    const int song = load();
    ASSERT_NE(song, 0);
    EXPECT_EQ(sound.FMUSIC_GetNumOrders(song), 5);
    ASSERT_NE(sound.FMUSIC_GetName(song), nullptr);
    EXPECT_STREQ(sound.FMUSIC_GetName(song), "Orders and ends");
    sound.FMUSIC_SetLooping(song, false);
    sound.FMUSIC_SetMasterVolume(song, 255);
    ASSERT_TRUE(sound.FMUSIC_PlaySong(song));
    // One and a half orders: 1920 ms lies in order 1, which runs from 1280 to 2560 ms.
    advance(orderMs() + orderMs() / 2);
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 1);
    EXPECT_EQ(sound.FMUSIC_GetTime(song), orderMs() + orderMs() / 2);
    EXPECT_GT(soundcheck::rms(mix(), 0.0, 0.2), 0.01);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
}

TEST_P(ModuleTest, NotLoopingItFinishesExactlyAtTheEnd) {
    const int song = load();
    sound.FMUSIC_SetLooping(song, false);
    sound.FMUSIC_PlaySong(song);
    // 6350 ms is still inside the last order, number 4, which starts at 5120 ms; the next 100 ms
    // cross the end at 6400 ms.
    advance(5 * orderMs() - 50);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 4);
    advance(100);
    EXPECT_TRUE(sound.FMUSIC_IsFinished(song));
    const int end = sound.FMUSIC_GetTime(song);
    EXPECT_NEAR(end, 5 * orderMs(), 25);
    // Once finished, the song's time stands still however far the clock moves.
    advance(500);
    EXPECT_EQ(sound.FMUSIC_GetTime(song), end);
    EXPECT_TRUE(sound.FMUSIC_IsFinished(song));
    // Playing it again starts over.
    sound.FMUSIC_StopSong(song);
    sound.FMUSIC_PlaySong(song);
    advance(100);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 0);
}

TEST_P(ModuleTest, LoopingItNeverFinishes) {
    for (bool loopBack : {false, true}) {
        const int song = load(loopBack);
        sound.FMUSIC_SetLooping(song, true);
        sound.FMUSIC_PlaySong(song);
        // 8960 + 100 = 9060 ms is one full round of 6400 ms plus 2660 ms, which is 100 ms into
        // order 2.
        advance(5 * orderMs() + 2 * orderMs() + 100);
        EXPECT_FALSE(sound.FMUSIC_IsFinished(song)) << "loop back " << loopBack;
        EXPECT_EQ(sound.FMUSIC_GetOrder(song), 2);
        // Switched off while playing, the song ends at its end.
        sound.FMUSIC_SetLooping(song, false);
        // From 2660 ms in the second round, 3840 ms more reaches 6500 ms, just past that round's
        // end.
        advance(3 * orderMs());
        EXPECT_TRUE(sound.FMUSIC_IsFinished(song));
        sound.FMUSIC_FreeSong(song);
    }
}

TEST_P(ModuleTest, LoopingSwitchedOnJustBeforeTheEndStillLoops) {
    const int song = load();
    sound.FMUSIC_SetLooping(song, false);
    sound.FMUSIC_PlaySong(song);
    advance(5 * orderMs() - 300); // the decoder is ahead, at the end already
    sound.FMUSIC_SetLooping(song, true);
    const int before = sound.FMUSIC_GetTime(song);
    // The switch must not disturb what is playing: the time goes on by exactly the clock's step.
    advance(100);
    EXPECT_EQ(sound.FMUSIC_GetTime(song), before + 100);
    // The clock is now at 7100 ms, 700 ms into the second round and so in order 0.
    advance(900);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 0);
    // With now at 7.1 s the window is 6.2 to 6.6 s, across the seam at 6.4 s, so the loop has to
    // be audible and not merely reported.
    EXPECT_GT(soundcheck::rms(mix(), now - 0.9, now - 0.5), 0.01);
}

TEST_P(ModuleTest, OrderSeeksLandOnTheOrder) {
    const int song = load();
    sound.FMUSIC_PlaySong(song);
    advance(200);
    ASSERT_TRUE(sound.FMUSIC_SetOrder(song, 3));
    // The new order is reported at once, before the clock has moved.
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 3);
    advance(100);
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 3);
    EXPECT_EQ(sound.FMUSIC_GetTime(song), 3 * orderMs() + 100);
    // Five orders are numbered 0 to 4, so 5 is refused.
    EXPECT_FALSE(sound.FMUSIC_SetOrder(song, 5));
    // A seek after the end plays on from there.
    advance(3 * orderMs());
    ASSERT_TRUE(sound.FMUSIC_IsFinished(song));
    // No new FMUSIC_PlaySong is needed: the seek alone takes the song out of its finished state.
    sound.FMUSIC_SetOrder(song, 1);
    advance(100);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 1);
}

TEST_P(ModuleTest, PauseAndVolume) {
    const int song = load();
    sound.FMUSIC_PlaySong(song);
    advance(300);
    sound.FMUSIC_SetPaused(song, true);
    const int held = sound.FMUSIC_GetTime(song);
    advance(300);
    EXPECT_EQ(sound.FMUSIC_GetTime(song), held);
    sound.FMUSIC_SetPaused(song, false);
    sound.FMUSIC_SetMasterVolume(song, 0);
    advance(300);
    // Time stands still in a pause but runs on at volume 0.
    EXPECT_EQ(sound.FMUSIC_GetTime(song), held + 300);
    const auto heard = mix();
    // Paused from 0.3 to 0.6 s and muted from 0.6 to 0.9 s; each window starts slightly late to
    // leave out the change itself.
    EXPECT_LT(soundcheck::rms(heard, 0.31, 0.6), 0.0005);
    EXPECT_LT(soundcheck::rms(heard, 0.62, 0.9), 0.0005);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ModuleTest, ::testing::ValuesIn(moduleKinds),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(EngineTest, MidiSongPlaysInSlicesAndEnds) {
    fixtures::Midi midi;
    midi.seconds = 12;
    midi.name = "Beats";
    const auto path = dir.path("beats.mid");
    fixtures::writeMidi(path, midi);
    const int song = sound.FMUSIC_LoadSong(path.c_str());
    ASSERT_NE(song, 0);
    // 12 seconds make one full slice and one of 2 seconds, so the count rounds up.
    EXPECT_EQ(sound.FMUSIC_GetNumOrders(song), 2); // 10-second slices
    EXPECT_STREQ(sound.FMUSIC_GetName(song), "Beats");
    sound.FMUSIC_SetLooping(song, false);
    sound.FMUSIC_PlaySong(song);
    advance(1000);
    EXPECT_GT(soundcheck::rms(mix(), 0.0, 1.0), 0.005);
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 0);
    ASSERT_TRUE(sound.FMUSIC_SetOrder(song, 1));
    advance(500);
    EXPECT_EQ(sound.FMUSIC_GetOrder(song), 1);
    // Slice 1 starts at 10000 ms, and 500 ms have played since the seek.
    EXPECT_NEAR(sound.FMUSIC_GetTime(song), 10500, 30);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
    // 10500 + 1400 = 11900 ms is just short of the 12-second end; the last 200 ms pass it.
    advance(1400);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
    advance(200);
    EXPECT_TRUE(sound.FMUSIC_IsFinished(song));
}

TEST_F(EngineTest, MidiIsKnownByItsContentAndLoops) {
    fixtures::Midi midi;
    midi.seconds = 2;
    // The extension is wrong on purpose: the song must still load as MIDI.
    const auto path = dir.path("named-like-a-module.mod");
    fixtures::writeMidi(path, midi);
    const int song = sound.FMUSIC_LoadSong(path.c_str());
    ASSERT_NE(song, 0);
    // No name was set on this song, and the engine reports that as null.
    EXPECT_EQ(sound.FMUSIC_GetName(song), nullptr);
    sound.FMUSIC_SetLooping(song, true);
    sound.FMUSIC_PlaySong(song);
    // Two and a half rounds of a 2-second song; the window from 4 to 5 s is sound from the third.
    advance(5000);
    EXPECT_FALSE(sound.FMUSIC_IsFinished(song));
    EXPECT_GT(soundcheck::rms(mix(), 4.0, 5.0), 0.005);
}

} // namespace
